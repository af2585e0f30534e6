#pragma once

#include <functional>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Transitions/ISceneTransition.h"

namespace Platform {
class Keyboard;
}  // namespace Platform

namespace Velmora::Presentation {

// The component on a content scene's root that the transitions talk to. Input is off until
// the scene is fully visible and off again as soon as it is about to be left; while it is on,
// releasing the back key (Escape) calls OnEscape.
class SceneDelegate : public Platform::Reflected<SceneDelegate, Platform::Component>, public ISceneTransitionDelegate {
public:
    static constexpr std::string_view TypeName = "SceneDelegate";

    // The scene's composition root calls it once the delegate has its collaborators. While
    // `blocked` answers true (a system alert is up, and takes the back key) OnEscape waits.
    void ListenTo(Platform::Keyboard& keyboard, const std::function<bool()>& blocked = {});

    virtual void Initialize() {}
    virtual void Dispose() { disposables.Dispose(); }
    void SceneWillTransition() override { userInteraction_ = false; }
    void SceneDidTransition() override { userInteraction_ = true; }
    virtual void OnEscape() {}

    bool UserInteraction() const { return userInteraction_; }

protected:
    void OnDestroy() override { Dispose(); }

    Foundation::CompositeSubscription disposables;

private:
    bool userInteraction_ = false;
    bool backArmed_ = false;
};

}  // namespace Velmora::Presentation
