/*
 * Hands each scene change to the shared transitioner, picking the transition type as a template
 * argument and passing the target scene by name.
 */
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"

#include "Velmora.Presentation/Transitions/FadeTransition.h"
#include "Velmora.Presentation/Transitions/PlaySceneTransition.h"

namespace Velmora::Presentation {

void SceneWireFrame::FadeTo(const char* scene) {
    transitioner->Transition<FadeTransition>(scene, false);
}

void SceneWireFrame::PlayTransitionTo(const char* scene) {
    transitioner->Transition<PlaySceneTransition>(scene, false);
}

}  // namespace Velmora::Presentation
