#include "Velmora.Presentation/Scenes/SceneDelegate.h"

#include <SDL_keycode.h>

#include "Platform/Input/Keyboard.h"

namespace Velmora::Presentation {

void SceneDelegate::ListenTo(Platform::Keyboard& keyboard, const std::function<bool()>& blocked) {
    // The component's own subscriptions, not `disposables`: Dispose must not end the back key
    // of a delegate that a subclass disposes early.
    // A press counts only when it began while nothing blocked it: the release that closes an
    // alert must not reach the scene too.
    auto isBack = [](const Platform::KeyEvent& key) { return key.key == SDLK_ESCAPE || key.key == SDLK_AC_BACK; };
    Subscriptions() += keyboard.KeyDown().Subscribe([this, isBack, blocked](const Platform::KeyEvent& key) {
        if (isBack(key) && !key.repeat) backArmed_ = !(blocked && blocked());
    });
    Subscriptions() += keyboard.KeyUp().Subscribe([this, isBack, blocked](const Platform::KeyEvent& key) {
        if (!isBack(key)) return;
        const bool armed = backArmed_;
        backArmed_ = false;
        if (armed && userInteraction_ && !(blocked && blocked())) OnEscape();
    });
}

}  // namespace Velmora::Presentation
