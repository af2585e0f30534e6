/*
 * Reads canvas settings from JSON into a shared profile and copies them onto a canvas and its
 * scaler. Parse decodes each key through the table that DescribeFields fills, and ApplyTo writes
 * the result. The provisioner holds one profile and applies it to the components on its own object
 * when it wakes, and again whenever SetProfile hands it another after that.
 */
#include "UIKit/Canvas/UICanvasProfile.h"

#include <nlohmann/json.hpp>

#include "Platform/Scene/GameObject.h"

namespace UIKit {

void UICanvasProfile::DescribeFields(Platform::FieldTable<UICanvasProfile>& table) {
    using Platform::EnumDecoder;
    using Platform::RenderMode;
    using Platform::ScaleMode;
    using Platform::ScreenMatchMode;
    table
        .Field("renderMode", &UICanvasProfile::renderMode,
               EnumDecoder<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                        {"WorldSpace", RenderMode::WorldSpace}}))
        .Field("pixelPerfect", &UICanvasProfile::pixelPerfect)
        .Field("scaleMode", &UICanvasProfile::scaleMode,
               EnumDecoder<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                       {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}))
        .Field("referenceResolution", &UICanvasProfile::referenceResolution)
        .Field("screenMatchMode", &UICanvasProfile::screenMatchMode,
               EnumDecoder<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                             {"Expand", ScreenMatchMode::Expand},
                                             {"Shrink", ScreenMatchMode::Shrink}}))
        .Field("referencePixelsPerUnit", &UICanvasProfile::referencePixelsPerUnit);
}

std::shared_ptr<const UICanvasProfile> UICanvasProfile::Parse(const nlohmann::json& value) {
    if (!value.is_object()) {
        throw Platform::FieldError("a canvas profile is an object of its fields");
    }
    auto profile = std::make_shared<UICanvasProfile>();
    Platform::FieldDecodeContext context;
    // A key left out keeps the default of the class, so a profile may name just what differs.
    // "type" labels the object and is no field, so it is passed over before the table sees it.
    for (const auto& [key, field] : value.items()) {
        if (key == "type") {
            continue;
        }
        Platform::TypeOf<UICanvasProfile>().Decode(*profile, key, field, context);
    }
    return profile;
}

void UICanvasProfile::ApplyTo(Platform::Canvas* canvas, Platform::CanvasScaler* scaler) const {
    // Either pointer may be null: an object with a canvas but no scaler still gets its render mode
    // and pixel setting.
    if (canvas != nullptr) {
        canvas->renderMode = renderMode;
        canvas->pixelPerfect = pixelPerfect;
    }
    if (scaler != nullptr) {
        scaler->scaleMode = scaleMode;
        scaler->referenceResolution = referenceResolution;
        scaler->screenMatchMode = screenMatchMode;
        scaler->referencePixelsPerUnit = static_cast<float>(referencePixelsPerUnit);
    }
    Platform::UIVersion::Bump();
}

void UICanvasProvisioner::DescribeFields(Platform::FieldTable<UICanvasProvisioner>& table) {
    table.Field("uICanvasProfile", &UICanvasProvisioner::uICanvasProfile);
}

void UICanvasProvisioner::SetProfile(std::shared_ptr<const UICanvasProfile> profile) {
    uICanvasProfile = std::move(profile);
    // Before Awake the profile is just stored, and Awake applies it.
    if (awake_) {
        Apply();
    }
}

void UICanvasProvisioner::Apply() {
    // Without a profile the canvas keeps the settings it has; setting null later does not bring
    // earlier ones back.
    if (uICanvasProfile) {
        uICanvasProfile->ApplyTo(GetComponent<Platform::Canvas>(), GetComponent<Platform::CanvasScaler>());
    }
}

void UICanvasProvisioner::Awake() {
    awake_ = true;
    Apply();
}

}  // namespace UIKit
