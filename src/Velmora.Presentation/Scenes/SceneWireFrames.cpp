/*
 * Starts scene fades through the transitioner and shows a release note as a system alert.
 */
#include "Velmora.Presentation/Scenes/SceneWireFrames.h"

#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::Presentation {

void SceneWireFrame::FadeTo(const char* scene) {
    transitioner->Transition<FadeTransition>(scene, false);
}

void HomeSceneWireFrame::ShowReleaseNote(const std::vector<ReleaseNote>& notes) {
    // Without notes there is no alert, and back() below needs an element.
    if (notes.empty()) return;
    application->ShowSystemAlert(LocalizeHelper::Get("release_note_title"), notes.back().text, {}, true);
}

}  // namespace Velmora::Presentation
