// The canvas controller's presentation: each child in a wrap container of its own.
#include "Foundation/Log/Log.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UICanvas.h"

namespace UIKit {

namespace {
// A canvas that blocks ray casts takes the input blocker while a transition plays.
void BlockDuringTransition(UICanvas& canvas) {
    canvas.SetUserInteraction(!canvas.BlockRaycast());
}

// Plays the container's "appear" to its end in one go.
void ShowAtOnce(UIView& wrap) {
    wrap.Animate("appear", {});
    if (auto* animator = wrap.Owner().GetComponent<Platform::Animator>()) {
        // Each step may pass one state: enough for an entry, a fade and its end state.
        for (int step = 0; step < 4; ++step) animator->Advance(1.0f);
    }
}
}  // namespace

void UICanvasController::PresentChildController(const Ptr& controller, bool animated, Completion completion) {
    if (controller->IsBeingPresented()) {
        Foundation::Log::Warning("{} : {} is already being presented.", ShortTypeName(), controller->ShortTypeName());
        return;
    }
    UICanvas* canvas = ActualView();
    AddChild(controller);
    UIView* wrap = canvas->CreateWrapContainer();
    controller->PlaceView(wrap != nullptr ? wrap->Owner() : canvas->Owner());
    UIView* shownView = wrap != nullptr ? wrap : controller->View();

    if (!animated) {
        // The container starts hidden and shows itself with its "appear": here it is shown at once.
        if (wrap != nullptr) ShowAtOnce(*wrap);
        controller->BeginAppearanceTransition(true, false);
        controller->EndAppearanceTransition();
        if (completion) {
            completion();
        }
        return;
    }
    BlockDuringTransition(*canvas);
    controller->BeginAppearanceTransition(true, true);
    auto self = std::static_pointer_cast<UICanvasController>(shared_from_this());
    shownView->Animate("appear", [self, controller, completion = std::move(completion)] {
        controller->EndAppearanceTransition();
        if (self->IsViewLoaded()) {
            self->View()->SetUserInteraction(true);
        }
        if (completion) {
            completion();
        }
    });
}

void UICanvasController::DismissChildController(const Ptr& controller, bool animated, Completion completion) {
    UICanvas* canvas = ActualView();
    UIView* wrap = nullptr;
    if (controller->IsViewLoaded()) {
        wrap = canvas->FindWrapContainer(*controller->View());
        // Presented without a container: the view stands in the canvas itself.
        if (wrap == controller->View()) {
            wrap = nullptr;
        }
    }
    Platform::GameObject* wrapObject = wrap != nullptr ? &wrap->Owner() : nullptr;
    auto self = std::static_pointer_cast<UICanvasController>(shared_from_this());
    // Only an animated dismissal blocked the canvas; a blocker is not made just to lift it.
    auto finish = [self, controller, wrapObject, animated, completion = std::move(completion)] {
        if (animated && self->IsViewLoaded()) {
            self->View()->SetUserInteraction(true);
        }
        controller->EndAppearanceTransition();
        controller->UnloadView();
        // The container is looked for again: the canvas may have lost it meanwhile.
        if (wrapObject != nullptr && self->IsViewLoaded()) {
            for (Platform::GameObject* child : self->View()->Owner().Children()) {
                if (child == wrapObject && !child->IsDestroyPending()) {
                    child->Destroy();
                }
            }
        }
        if (completion) {
            completion();
        }
    };
    if (!animated) {
        controller->BeginAppearanceTransition(false, false);
        finish();
        return;
    }
    BlockDuringTransition(*canvas);
    controller->BeginAppearanceTransition(false, true);
    UIView* target = wrap != nullptr ? wrap : (controller->IsViewLoaded() ? controller->View() : nullptr);
    if (target == nullptr) {
        finish();
        return;
    }
    target->Animate("disappear", std::move(finish));
}

}  // namespace UIKit
