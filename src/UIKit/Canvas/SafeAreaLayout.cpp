/*
 * Turns the safe area, given in screen pixels, into anchors on its object's rectangle. Refresh
 * runs on waking, on a change of screen size, in each frame and after a new resolver is set, and
 * it writes to the rectangle only when the area or the screen differs from what it last applied.
 */
#include "UIKit/Canvas/SafeAreaLayout.h"

#include "Platform/Core/Screen.h"
#include "Platform/Scene/GameObject.h"

namespace UIKit {

SafeAreaResolver& SafeAreaResolver::Shared() {
    static SafeAreaResolver shared;
    return shared;
}

Platform::Rect SafeAreaResolver::GetSafeArea() const {
    return Platform::Screen::Main().SafeArea();
}

glm::vec2 SafeAreaResolver::GetScreenSize() const {
    const auto& screen = Platform::Screen::Main();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

void SafeAreaLayout::SetResolver(const ISafeAreaResolver* resolver) {
    resolver_ = resolver;
    applied_.reset();
    Refresh();
}

const ISafeAreaResolver& SafeAreaLayout::Resolver() const {
    return resolver_ != nullptr ? *resolver_ : SafeAreaResolver::Shared();
}

void SafeAreaLayout::Awake() {
    Subscriptions().Add(
        Platform::Screen::Main().SizeChanged().Subscribe([this](const Foundation::Unit&) { Refresh(); }));
    Refresh();
}

void SafeAreaLayout::Refresh() {
    Platform::RectTransform* rect = Owner().GetRectTransform();
    const ISafeAreaResolver& resolver = Resolver();
    const Platform::Rect area = resolver.GetSafeArea();
    const glm::vec2 screen = resolver.GetScreenSize();
    // A screen of no size (a window being minimised) has no safe area to fit.
    if (rect == nullptr || screen.x <= 0.0F || screen.y <= 0.0F) {
        return;
    }
    if (applied_ && *applied_ == area && appliedScreen_ == screen) {
        return;
    }
    rect->SetAnchoredPosition({0.0F, 0.0F});
    rect->SetSizeDelta({0.0F, 0.0F});
    rect->SetScale2D({1.0F, 1.0F});
    rect->SetRotationZ(0.0F);
    rect->SetPivot({0.5F, 0.5F});
    // Anchors are fractions of the parent: on a 1000 x 2000 screen, an area at (0, 100) of size
    // 1000 x 1800 gives (0, 0.05) and (1, 0.95). With no size delta the rectangle spans exactly
    // that.
    rect->SetAnchorMin(area.min / screen);
    rect->SetAnchorMax((area.min + area.size) / screen);
    applied_ = area;
    appliedScreen_ = screen;
}

}  // namespace UIKit
