#include "UIKit/UICanvas.h"

#include <algorithm>

#include "Platform/Render/Canvas.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

namespace {
std::vector<UICanvas*>& Registry() {
    static std::vector<UICanvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<UICanvas*>& UICanvas::Canvases() {
    return Registry();
}

Platform::Canvas* UICanvas::GetCanvas() const {
    return Owner().GetComponent<Platform::Canvas>();
}

const UIViewController<>::Ptr& UICanvas::RootViewController() {
    if (!rootViewController_) {
        SetRootViewController(CreateRootViewController());
    }
    return rootViewController_;
}

void UICanvas::SetRootViewController(UIViewController<>::Ptr controller) {
    if (rootViewController_ && rootViewController_ != controller) {
        rootViewController_->AllChildrenClearImmediate();
        // The old root lets go of this canvas rather than take it down when it is dropped.
        if (rootViewController_->IsViewLoaded() && rootViewController_->View() == this) {
            rootViewController_->SetView(nullptr);
        }
    }
    rootViewController_ = std::move(controller);
    if (rootViewController_) {
        rootViewController_->SetView(this);
    }
}

UIViewController<>::Ptr UICanvas::CreateRootViewController() {
    return std::make_shared<UICanvasController>();
}

void UICanvas::Awake() {
    UIView::Awake();
    auto& canvases = Registry();
    std::erase(canvases, this);
    canvases.push_back(this);
}

void UICanvas::OnDestroy() {
    std::erase(Registry(), this);
    UIView::OnDestroy();
    rootViewController_.reset();
}

}  // namespace UIKit
