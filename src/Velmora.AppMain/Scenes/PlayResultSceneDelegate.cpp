#include "Velmora.AppMain/Scenes/PlayResultSceneDelegate.h"

#include <SDL_keycode.h>
#include <stdexcept>

#include "Foundation/Log/Log.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UICanvas.h"

namespace Velmora::AppMain {

void PlayResultSceneDelegate::Inject(std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame,
                                     std::shared_ptr<Presentation::IBGMPlayable> bgm,
                                     std::shared_ptr<Presentation::ISystemAlertPresenter> alerts,
                                     Platform::Keyboard& keyboard) {
    wireFrame_ = std::move(wireFrame);
    bgm_ = std::move(bgm);
    alerts_ = std::move(alerts);
    keyboard_ = &keyboard;
}

void PlayResultSceneDelegate::Initialize() {
    auto* canvas = GetComponent<UIKit::UICanvas>();
    if (canvas == nullptr) throw std::logic_error(Owner().Path() + ": the play result scene's root has no UICanvas");
    wireFrame_->SetCanvas(*canvas);
    try {
        bgm_->PlaySystemBGMIfNeed();
    } catch (const std::runtime_error& e) {
        // The result is shown without its music rather than not at all.
        Foundation::Log::Warning("{}: no menu music: {}", Owner().Path(), e.what());
    }
    // Like the back key: a press counts only when it began with the screen taking input and no
    // alert up, so the key that closed an alert does not tap the screen too.
    auto isConfirm = [](const Platform::KeyEvent& key) {
        return key.key == SDLK_SPACE || key.key == SDLK_RETURN || key.key == SDLK_KP_ENTER;
    };
    auto open = [this] { return UserInteraction() && alerts_->Shown().empty(); };
    disposables += keyboard_->KeyDown().Subscribe([this, isConfirm, open](const Platform::KeyEvent& key) {
        if (isConfirm(key) && !key.repeat) confirmArmed_ = open();
    });
    disposables += keyboard_->KeyUp().Subscribe([this, isConfirm, open](const Platform::KeyEvent& key) {
        if (!isConfirm(key)) return;
        if (std::exchange(confirmArmed_, false) && open()) wireFrame_->ConfirmKey();
    });
}

void PlayResultSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowResult();
}

}  // namespace Velmora::AppMain
