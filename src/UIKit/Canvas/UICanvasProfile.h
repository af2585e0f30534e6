#pragma once

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "Platform/Render/Canvas.h"
#include "Platform/Render/CanvasScaler.h"
#include "Platform/Templates/SettingsAsset.h"

namespace UIKit {

// How a kind of canvas is drawn and scaled, shared by every canvas of that kind:
//   { "type": "UICanvasProfile", "renderMode": "ScreenSpaceOverlay", "pixelPerfect": false,
//     "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
//     "screenMatchMode": "MatchWidthOrHeight", "referencePixelsPerUnit": 100 }
// The same keys written inline serve as a provisioner's "uICanvasProfile".
class UICanvasProfile : public Platform::Reflected<UICanvasProfile, Platform::SettingsAsset> {
public:
    static constexpr std::string_view TypeName = "UICanvasProfile";
    static void DescribeFields(Platform::FieldTable<UICanvasProfile>& table);

    // Every key checked; throws FieldError naming the wrong one.
    static std::shared_ptr<const UICanvasProfile> Parse(const nlohmann::json& value);

    void ApplyTo(Platform::Canvas* canvas, Platform::CanvasScaler* scaler) const;

    Platform::RenderMode renderMode = Platform::RenderMode::ScreenSpaceOverlay;
    bool pixelPerfect = false;
    Platform::ScaleMode scaleMode = Platform::ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0F, 720.0F};
    Platform::ScreenMatchMode screenMatchMode = Platform::ScreenMatchMode::MatchWidthOrHeight;
    int referencePixelsPerUnit = 100;
};

}  // namespace UIKit

namespace Platform {
template <>
struct FieldCodec<std::shared_ptr<const UIKit::UICanvasProfile>> {
    static constexpr std::string_view Name = "canvas profile";
    static std::shared_ptr<const UIKit::UICanvasProfile> Decode(const nlohmann::json& value) {
        return value.is_null() ? nullptr : UIKit::UICanvasProfile::Parse(value);
    }
};
}  // namespace Platform

namespace UIKit {

// Gives the canvas and canvas scaler on its object the settings of a profile when it wakes,
// so every window of a kind is set up in one place.
class UICanvasProvisioner : public Platform::Reflected<UICanvasProvisioner, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UICanvasProvisioner";
    static void DescribeFields(Platform::FieldTable<UICanvasProvisioner>& table);

    // Applies it at once when the provisioner is awake.
    void SetProfile(std::shared_ptr<const UICanvasProfile> profile);
    const UICanvasProfile* Profile() const { return uICanvasProfile.get(); }
    void Apply();

    std::shared_ptr<const UICanvasProfile> uICanvasProfile;

protected:
    void Awake() override;

private:
    bool awake_ = false;
};

}  // namespace UIKit
