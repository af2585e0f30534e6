#pragma once

#include <memory>
#include <vector>

#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

namespace Platform {
class Canvas;
}

namespace UIKit {

// A window on a canvas of its own, with the controller at the root of what it shows. Every
// live one is listed, in the order they woke, so the registry is the list of open windows,
// oldest first (modal hosting windows are canvases too).
class UICanvas : public Platform::Reflected<UICanvas, UIWindow> {
public:
    static constexpr std::string_view TypeName = "UICanvas";
    static constexpr std::string_view DefaultWrapContainerName = "UICrossDissolveContainerView";
    static void DescribeFields(Platform::FieldTable<UICanvas>& table);

    static const std::vector<UICanvas*>& Canvases();
    // The oldest live canvas; null when none is open. A canvas joins the registry when it wakes,
    // so one that has never been active in a scene is not found.
    static UICanvas* Main();

    // The engine canvas on the same object; null when there is none.
    Platform::Canvas* GetCanvas() const;

    // Made on first read with CreateRootViewController.
    const UIViewController<>::Ptr& RootViewController();
    // Clears the old root's children at once; the new root takes this canvas as its view.
    void SetRootViewController(UIViewController<>::Ptr controller);

    // A copy of the wrap container template (from the view bundle when the canvas names none),
    // named "WrapContainer", shown, under the canvas. Null, with one warning per canvas, when
    // no template is to be had: presentations then go straight into the canvas.
    UIView* CreateWrapContainer();
    // The direct child of the canvas that holds `view`, as a view; null when there is none.
    UIView* FindWrapContainer(const UIView& view) const;

    // A path inside the canvas's template; empty means the bundle's "UICrossDissolveContainerView".
    UIView* wrapContainerTemplete = nullptr;

protected:
    virtual UIViewController<>::Ptr CreateRootViewController();
    void Awake() override;
    void OnDestroy() override;

private:
    const Platform::GameObject* WrapTemplate();

    UIViewController<>::Ptr rootViewController_;
    bool warnedNoWrapTemplate_ = false;
};

// The root controller of a canvas: it presents each child inside a wrap container of its own,
// which plays "appear" and "disappear" for it, so several presented children stack in order and
// each leaves with its own container.
class UICanvasController : public UIViewController<UICanvas> {
public:
    void PresentChildController(const Ptr& controller, bool animated, Completion completion) override;
    void DismissChildController(const Ptr& controller, bool animated, Completion completion) override;

protected:
    // A window type built on the canvas (a modal hosting window) is a canvas all the same.
    bool AcceptsView(const UIView* view) const override { return dynamic_cast<const UICanvas*>(view) != nullptr; }
};

}  // namespace UIKit
