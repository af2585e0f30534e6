#pragma once

#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Velmora::Presentation {

class PrologueSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void ShowTermOfUse() { termsShown = true; }
    // Leaving the terms unanswered starts again from the boot scene, as declining them does.
    void Back() { application->Restart(); }
    void TransiteToCharacterSelect() { FadeTo("FirstCharacterSelect"); }

    bool termsShown = false;
};

}  // namespace Velmora::Presentation
