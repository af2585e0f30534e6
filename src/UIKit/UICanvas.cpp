/*
 * Keeps the registry of canvases and ties each canvas to its root controller and wrap containers.
 * A canvas enters the registry in Awake and leaves it in OnDestroy, while those on their way out
 * are filtered as the list is used. The root controller is made on first read, and replacing it
 * detaches the old one before the new one takes the canvas as its view.
 */
#include "UIKit/UICanvas.h"

#include <algorithm>

#include "Foundation/Log/Log.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIViewBundle.h"

namespace UIKit {

namespace {
std::vector<UICanvas*>& Registry() {
    static std::vector<UICanvas*> canvases;
    return canvases;
}

// Reads through each pointer, so a canvas must be out of the list before its memory goes;
// OnDestroy sees to that.
void DropDead(std::vector<UICanvas*>& canvases) {
    std::erase_if(canvases, [](const UICanvas* c) { return c->IsDestroyProcess() || c->Owner().IsDestroyPending(); });
}
}  // namespace

void UICanvas::DescribeFields(Platform::FieldTable<UICanvas>& table) {
    table.Field("wrapContainerTemplete", &UICanvas::wrapContainerTemplete);
}

// Hands out the live list without filtering it, so a canvas awaiting destruction can still be in
// it. Waking or destroying a canvas during a loop over it changes the vector underneath.
const std::vector<UICanvas*>& UICanvas::Canvases() {
    return Registry();
}

UICanvas* UICanvas::Main() {
    auto& canvases = Registry();
    DropDead(canvases);
    return canvases.empty() ? nullptr : canvases.front();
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

// Setting the same controller again keeps its children and only repeats SetView. A null controller
// leaves the canvas without a root until the next RootViewController call makes one.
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

const Platform::GameObject* UICanvas::WrapTemplate() {
    if (wrapContainerTemplete != nullptr) {
        return &wrapContainerTemplete->Owner();
    }
    // Looked up each time rather than kept: the bundle is remade when another asset source is
    // installed, and a kept pointer would outlive its template.
    if (UIContext::Main().AssetSource() != nullptr) {
        if (const auto* found = UIViewBundle::Main().FindView<UIView>(DefaultWrapContainerName)) {
            return &found->Owner();
        }
    }
    return nullptr;
}

UIView* UICanvas::CreateWrapContainer() {
    const Platform::GameObject* source = WrapTemplate();
    if (source == nullptr) {
        if (!warnedNoWrapTemplate_) {
            warnedNoWrapTemplate_ = true;
            Foundation::Log::Warning(
                "UICanvas : {} has no wrap container; is \"{}\" in the view repository? Presenting without one.",
                Owner().Name(), DefaultWrapContainerName);
        }
        return nullptr;
    }
    Platform::GameObject& copy = Owner().AddChild(source->Clone());
    copy.SetName("WrapContainer");
    copy.SetActive(true);
    auto* wrap = copy.GetComponent<UIView>();
    wrap->Initialize();
    return wrap;
}

// Climbs from the view's object until the parent is the canvas: for canvas > wrap > panel > view
// it stops at wrap. The canvas itself, or a view outside it, runs out of parents and gives null.
UIView* UICanvas::FindWrapContainer(const UIView& view) const {
    for (const Platform::GameObject* object = &view.Owner(); object != nullptr; object = object->Parent()) {
        if (object->Parent() == &Owner()) {
            return object->GetComponent<UIView>();
        }
    }
    return nullptr;
}

void UICanvas::Awake() {
    UIView::Awake();
    auto& canvases = Registry();
    // Removing itself first keeps the canvas listed once should it wake again, and moves it to the
    // newest place.
    std::erase(canvases, this);
    DropDead(canvases);
    canvases.push_back(this);
}

void UICanvas::OnDestroy() {
    auto& canvases = Registry();
    // Goes before DropDead, so the filter never has to look at this canvas, and before the base
    // class tears the view down.
    std::erase(canvases, this);
    DropDead(canvases);
    UIView::OnDestroy();
    rootViewController_.reset();
}

}  // namespace UIKit
