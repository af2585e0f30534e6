#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::Presentation {

void SceneWireFrame::FadeTo(const char* scene) {
    transitioner->Transition<FadeTransition>(scene, false);
}

}  // namespace Velmora::Presentation
