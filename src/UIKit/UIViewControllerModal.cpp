// Modal presentation: the presented controller gets a window of its own above every overlay.
#include <algorithm>

#include "Foundation/Log/Log.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

namespace {
// The scene a new window goes into: the presenter's, else that of the first live canvas.
Platform::Scene* SceneForWindow(UIViewController<>& presenter) {
    if (presenter.IsViewLoaded()) {
        if (Platform::Scene* scene = presenter.View()->Owner().GetScene()) {
            return scene;
        }
    }
    for (UICanvas* canvas : UICanvas::Canvases()) {
        if (Platform::Scene* scene = canvas->Owner().GetScene()) {
            return scene;
        }
    }
    return nullptr;
}
}  // namespace

void UIViewController<>::PresentModally(const Ptr& controller, bool animated) {
    (void)animated;  // a modal always plays its appear animation
    if (controller->IsBeingPresented()) {
        Foundation::Log::Warning("{} : {} is already being presented.", ShortTypeName(), controller->ShortTypeName());
        return;
    }
    Platform::Scene* scene = SceneForWindow(*this);
    if (scene == nullptr) {
        Foundation::Log::Warning("{} : {} cannot be presented modally: there is no scene to show it in.",
                                 ShortTypeName(), controller->ShortTypeName());
        return;
    }
    auto hosting = std::make_shared<UIModalItemHostingController>();
    hosting->SetTemplateName(DefualtModalWindow().empty() ? std::string("UIModalItemHostingWindow")
                                                          : DefualtModalWindow());

    // Measured before the new window wakes and joins the overlays itself.
    bool anyOverlay = false;
    int topOrder = 0;
    for (UICanvas* canvas : UICanvas::Canvases()) {
        const Platform::Canvas* engineCanvas = canvas->GetCanvas();
        if (engineCanvas != nullptr && engineCanvas->renderMode == Platform::RenderMode::ScreenSpaceOverlay) {
            topOrder = anyOverlay ? std::max(topOrder, engineCanvas->SortingOrder()) : engineCanvas->SortingOrder();
            anyOverlay = true;
        }
    }

    auto* window = static_cast<UICanvas*>(hosting->View());
    if (anyOverlay) {
        if (Platform::Canvas* engineCanvas = window->GetCanvas()) {
            engineCanvas->SetSortingOrder(topOrder + 1);
        }
    }
    hosting->PlaceViewInScene(*scene);
    window->Owner().SetAsLastSibling();
    window->SetRootViewController(hosting);
    hosting->Show(controller, true);
}

}  // namespace UIKit
