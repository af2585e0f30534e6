#pragma once

#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Velmora::Presentation {

class FirstCharacterSelectSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void ShowRoot() { rootShown = true; }
    // Nothing to go back to before a character is chosen.
    void Back() {}
    void TransiteToHome() { FadeTo("Home"); }

    bool rootShown = false;
};

}  // namespace Velmora::Presentation
