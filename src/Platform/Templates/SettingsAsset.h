#pragma once

#include <string_view>

#include "Platform/Scene/FieldTable.h"

namespace Platform {

// Tuning data that ships with the game as a JSON file (judgement windows, curves): a
// reflected object with fields and no place in a scene. Derive through
// Reflected<MySettings, SettingsAsset> and register the type like a component.
class SettingsAsset : public Reflectable {
public:
    static constexpr std::string_view TypeName = "SettingsAsset";
    const TypeInfo& Type() const override { return TypeOf<SettingsAsset>(); }
};

}  // namespace Platform
