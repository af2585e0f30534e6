#pragma once

#include <vector>

#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Velmora::Presentation {

class HomeSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void ShowRoot() { rootShown = true; }
    // The release-note screen comes with the home screens; until then the newest note is shown
    // as an alert.
    void ShowReleaseNote(const std::vector<ReleaseNote>& notes);
    void Back() { application->Exit(); }
    void TransiteToTitle() { application->TransiteToTitle(); }
    // Stage 1 for now: the music select comes with the menus.
    void TransiteToPlay() { PlayTransitionTo("Play"); }

    bool rootShown = false;
};

}  // namespace Velmora::Presentation
