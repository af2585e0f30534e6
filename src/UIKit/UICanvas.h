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
// live one is listed, in the order they woke.
class UICanvas : public Platform::Reflected<UICanvas, UIWindow> {
public:
    static constexpr std::string_view TypeName = "UICanvas";

    static const std::vector<UICanvas*>& Canvases();

    // The engine canvas on the same object; null when there is none.
    Platform::Canvas* GetCanvas() const;

    // Made on first read with CreateRootViewController.
    const UIViewController<>::Ptr& RootViewController();
    // Clears the old root's children at once; the new root takes this canvas as its view.
    void SetRootViewController(UIViewController<>::Ptr controller);

protected:
    virtual UIViewController<>::Ptr CreateRootViewController();
    void Awake() override;
    void OnDestroy() override;

private:
    UIViewController<>::Ptr rootViewController_;
};

// Presents children straight into its canvas.
class UICanvasController : public UIViewController<UICanvas> {};

}  // namespace UIKit
