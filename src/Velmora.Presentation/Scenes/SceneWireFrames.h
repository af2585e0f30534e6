#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"

#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "Velmora.Presentation/Transitions/SceneTransitioner.h"

namespace Velmora::Presentation {

// The navigation of the first-run scenes. Their screens are stand-ins for now, so "show" only
// marks what is shown; every scene change goes through the transitioner by fade.
class SceneWireFrame {
public:
    SceneWireFrame(std::shared_ptr<SceneTransitioner> transitioner, std::shared_ptr<IApplicationiWireFrame> application)
        : transitioner(std::move(transitioner)), application(std::move(application)) {}

    IApplicationiWireFrame& Application() { return *application; }
    // A scene change is under way: a second tap of the button that asked for it changes nothing.
    bool IsTransiting() const { return transitioner->IsTransiting(); }

protected:
    void FadeTo(const char* scene);

    std::shared_ptr<SceneTransitioner> transitioner;
    std::shared_ptr<IApplicationiWireFrame> application;
};

class TitleSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void ShowTitle() { titleShown = true; }
    // The title is the first screen: its back key asks to quit.
    void Back() { application->Exit(); }
    void TransiteToPrologue() { FadeTo("Prologue"); }
    void TransiteToCharacterSelect() { FadeTo("FirstCharacterSelect"); }
    void TransiteToHome() { FadeTo("Home"); }

    bool titleShown = false;
};

class PrologueSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void ShowTermOfUse() { termsShown = true; }
    // Leaving the terms unanswered starts again from the boot scene, as declining them does.
    void Back() { application->Restart(); }
    void TransiteToCharacterSelect() { FadeTo("FirstCharacterSelect"); }

    bool termsShown = false;
};

class FirstCharacterSelectSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void ShowRoot() { rootShown = true; }
    // Nothing to go back to before a character is chosen.
    void Back() {}
    void TransiteToHome() { FadeTo("Home"); }

    bool rootShown = false;
};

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
    void TransiteToPlay() { FadeTo("Play"); }

    bool rootShown = false;
};

// The play scene's stand-in until the note highway lands: finishing shows the result, giving
// up (or the back key) goes home.
class PlaySceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void Back() { TransiteToHome(); }
    void TransiteToHome() { FadeTo("Home"); }
    void TransiteToPlayResult() { FadeTo("PlayResult"); }
};

class PlayResultSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void Back() { TransiteToHome(); }
    void TransiteToHome() { FadeTo("Home"); }
};

}  // namespace Velmora::Presentation
