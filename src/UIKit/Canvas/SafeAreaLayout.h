#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "Platform/Scene/RectTransform.h"
#include "UIKit/UIComponent.h"

namespace UIKit {

// Where on the screen nothing covers the game (a notch, a bar, a rounded corner).
class ISafeAreaResolver {
public:
    virtual ~ISafeAreaResolver() = default;
    // In screen pixels, y up from the lower-left corner.
    virtual Platform::Rect GetSafeArea() const = 0;
    virtual glm::vec2 GetScreenSize() const = 0;
};

// The screen's own answer (Platform::Screen::Main()), which the window keeps current.
class SafeAreaResolver final : public ISafeAreaResolver {
public:
    static SafeAreaResolver& Shared();
    Platform::Rect GetSafeArea() const override;
    glm::vec2 GetScreenSize() const override;
};

// Fits its rectangle to the safe area of the screen: put it under a full-screen canvas and
// lay the screen out inside it. It follows the screen when the window is resized (and checks
// each frame, for a safe area that moves on its own).
class SafeAreaLayout : public Platform::Reflected<SafeAreaLayout, UIComponent> {
public:
    static constexpr std::string_view TypeName = "SafeAreaLayout";

    // Tests and tools answer for the screen; null is the shared resolver.
    void SetResolver(const ISafeAreaResolver* resolver);
    // Lays the rectangle out again if the safe area or the screen changed since the last time.
    void Refresh();
    std::optional<Platform::Rect> Applied() const { return applied_; }

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    const ISafeAreaResolver& Resolver() const;

    const ISafeAreaResolver* resolver_ = nullptr;
    std::optional<Platform::Rect> applied_;
    glm::vec2 appliedScreen_{0.0F};
};

}  // namespace UIKit
