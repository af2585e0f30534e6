#pragma once

#include <functional>
#include <string_view>

#include "UIKit/UIComponent.h"

namespace Platform {
class CanvasGroup;
class GameObject;
}  // namespace Platform

namespace UIKit {

class IViewLifecycleDelegate;
class IUIViewAnimator;

// A rectangle of UI owned by one view controller. Its whole subtree fades and locks through
// one canvas group, and it plays its animations through the animator hook on its object.
class UIView : public Platform::Reflected<UIView, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UIView";

    UIView() = default;
    ~UIView() override;

    // Runs ExecuteInitialize once; also run when the object first wakes in a scene.
    void Initialize();
    virtual void ExecuteInitialize();
    virtual void Animate(std::string_view name, std::function<void()> completion);

    bool Interactable() const;
    void SetInteractable(bool value);
    float Alpha() const;
    void SetAlpha(float value);
    bool BlockRaycast() const;
    void SetBlockRaycast(bool value);

    // False puts a transparent blocker over the whole view, so nothing below it takes input.
    bool UserInteraction() const;
    void SetUserInteraction(bool value);

    bool IsDestroyProcess() const { return isDestroyProcess_; }
    bool IsInitialized() const { return initialized_; }
    IViewLifecycleDelegate* LifecycleDelegate() const { return lifecycleDelegate_; }
    void SetLifecycleDelegate(IViewLifecycleDelegate* lifecycleDelegate) { lifecycleDelegate_ = lifecycleDelegate; }
    Platform::CanvasGroup& GetCanvasGroup();
    IUIViewAnimator* AnimatorObserver() const { return animatorObserver_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupAnimation();

    Platform::CanvasGroup* canvasGroup_ = nullptr;
    IUIViewAnimator* animatorObserver_ = nullptr;
    bool isDestroyProcess_ = false;
    bool initialized_ = false;
    Platform::GameObject* block_ = nullptr;
    IViewLifecycleDelegate* lifecycleDelegate_ = nullptr;
};

}  // namespace UIKit
