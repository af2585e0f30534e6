/*
 * Gives a view its canvas group, animator hook and input blocker, and reports the view's end to
 * its delegate. Initialize finds or adds the group and hook once, from Awake or earlier through
 * Animate or GetCanvasGroup, so the alpha and raycast setters work before the object has woken.
 * The end is reported in one of two ways: OnDestroy sends ViewDidUnload, and the destructor sends
 * ViewDeleted when OnDestroy never ran.
 */
#include "UIKit/UIView.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Animation/UIAnimatorObserver.h"
#include "UIKit/IUIViewAnimator.h"
#include "UIKit/IViewLifecycleDelegate.h"

namespace UIKit {

UIView::~UIView() {
    if (!isDestroyProcess_ && lifecycleDelegate_ != nullptr) {
        lifecycleDelegate_->ViewDeleted(*this);
    }
}

void UIView::Initialize() {
    if (!initialized_) {
        // Set before the call, so an override that reaches Initialize again, through
        // GetCanvasGroup say, does not recurse.
        initialized_ = true;
        ExecuteInitialize();
    }
}

void UIView::ExecuteInitialize() {
    canvasGroup_ = GetComponent<Platform::CanvasGroup>();
    if (canvasGroup_ == nullptr) {
        canvasGroup_ = &Owner().AddComponent<Platform::CanvasGroup>();
    }
    SetupAnimation();
}

void UIView::SetupAnimation() {
    animatorObserver_ = Owner().GetComponent<IUIViewAnimator>();
    if (animatorObserver_ == nullptr && GetComponent<Platform::Animator>() != nullptr) {
        animatorObserver_ = &Owner().AddComponent<UIAnimatorObserver>();
    }
}

void UIView::Animate(std::string_view name, std::function<void()> completion) {
    Initialize();
    if (animatorObserver_ != nullptr) {
        animatorObserver_->Animate(name, std::move(completion));
    } else if (completion) {
        // Without an animator the completion runs before Animate returns.
        completion();
    }
}

Platform::CanvasGroup& UIView::GetCanvasGroup() {
    Initialize();
    return *canvasGroup_;
}

bool UIView::Interactable() const {
    // Before initialization there is no group; the getters then answer true, or 1 for alpha,
    // instead of creating one.
    return canvasGroup_ == nullptr || canvasGroup_->Interactable();
}

void UIView::SetInteractable(bool value) {
    GetCanvasGroup().SetInteractable(value);
}

float UIView::Alpha() const {
    return canvasGroup_ == nullptr ? 1.0f : canvasGroup_->Alpha();
}

void UIView::SetAlpha(float value) {
    GetCanvasGroup().SetAlpha(value);
}

bool UIView::BlockRaycast() const {
    return canvasGroup_ == nullptr || canvasGroup_->BlocksRaycasts();
}

void UIView::SetBlockRaycast(bool value) {
    GetCanvasGroup().SetBlocksRaycasts(value);
}

bool UIView::UserInteraction() const {
    if (isDestroyProcess_) {
        return false;
    }
    return block_ == nullptr || !block_->ActiveSelf();
}

void UIView::SetUserInteraction(bool value) {
    if (isDestroyProcess_) {
        return;
    }
    if (block_ == nullptr) {
        block_ = &Owner().CreateChild("Blocking", Platform::TransformKind::Rect);
        auto& image = block_->AddComponent<Platform::Image>();
        image.SetColor(Platform::Color::Clear());
        auto* rect = block_->GetRectTransform();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    // Children added since the last call would lie above the blocker, so it moves to the end
    // again.
    block_->SetAsLastSibling();
    block_->SetActive(!value);
}

void UIView::Awake() {
    Initialize();
}

void UIView::OnDestroy() {
    // Set before the delegate is told, because the controller's teardown checks this flag to avoid
    // asking for a second destruction.
    isDestroyProcess_ = true;
    if (lifecycleDelegate_ != nullptr) {
        lifecycleDelegate_->ViewDidUnload();
    }
}

}  // namespace UIKit
