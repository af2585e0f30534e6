/*
 * Inject must come first, since the other methods call through the pointers it stores; the music
 * starts at initialisation, while the screen waits for the transition.
 */
#include "Velmora.AppMain/Scenes/FirstCharacterSelectSceneDelegate.h"

namespace Velmora::AppMain {

void FirstCharacterSelectSceneDelegate::Inject(
    std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame,
    std::shared_ptr<Presentation::IBGMPlayable> bgm) {
    wireFrame_ = std::move(wireFrame);
    bgm_ = std::move(bgm);
}

void FirstCharacterSelectSceneDelegate::Initialize() {
    bgm_->PlaySystemBGMIfNeed();
}

void FirstCharacterSelectSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowRoot();
}

}  // namespace Velmora::AppMain
