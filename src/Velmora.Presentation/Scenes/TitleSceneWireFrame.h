#pragma once

#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

namespace Velmora::Presentation {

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

}  // namespace Velmora::Presentation
