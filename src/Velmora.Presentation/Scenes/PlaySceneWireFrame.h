#pragma once

#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Velmora::Presentation {

// The play scene's stand-in until the note highway lands: finishing shows the result, giving
// up (or the back key) goes home.
class PlaySceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void Back() { TransiteToHome(); }
    void TransiteToHome() { FadeTo("Home"); }
    void TransiteToPlayResult() { FadeTo("PlayResult"); }
};

}  // namespace Velmora::Presentation
