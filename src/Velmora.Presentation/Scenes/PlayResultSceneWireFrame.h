#pragma once

#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Velmora::Presentation {

class PlayResultSceneWireFrame final : public SceneWireFrame {
public:
    using SceneWireFrame::SceneWireFrame;
    void Back() { TransiteToHome(); }
    void TransiteToHome() { FadeTo("Home"); }
};

}  // namespace Velmora::Presentation
