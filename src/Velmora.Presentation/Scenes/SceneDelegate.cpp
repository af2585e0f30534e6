#include "Velmora.Presentation/Scenes/SceneDelegate.h"

#include <SDL_keycode.h>

#include "Platform/Input/Keyboard.h"

namespace Velmora::Presentation {

void SceneDelegate::ListenTo(Platform::Keyboard& keyboard, std::function<bool()> blocked) {
    // The component's own subscriptions, not `disposables`: Dispose must not end the back key
    // of a delegate that a subclass disposes early.
    Subscriptions() += keyboard.KeyUp().Subscribe([this, blocked = std::move(blocked)](const Platform::KeyEvent& key) {
        if (!userInteraction_ || (blocked && blocked())) return;
        if (key.key == SDLK_ESCAPE || key.key == SDLK_AC_BACK) OnEscape();
    });
}

}  // namespace Velmora::Presentation
