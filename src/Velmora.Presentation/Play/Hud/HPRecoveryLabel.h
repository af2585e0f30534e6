#pragma once

#include <string>

#include "Platform/Scene/Component.h"

namespace Platform {
class Text;
}

namespace Velmora::Presentation {

// A character's life recovery, in plain decimal (character select and result screens).
class HPRecoveryLabel : public Platform::Reflected<HPRecoveryLabel, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "HPRecoveryLabel";
    static void DescribeFields(Platform::FieldTable<HPRecoveryLabel>& table);

    void SetValue(int value);

    Platform::Text* text = nullptr;
};

// Puts the localised text of `key` into the Text beside it when it wakes; a key the table
// lacks leaves the template's own text.
class HudLocalizedText : public Platform::Reflected<HudLocalizedText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "HudLocalizedText";
    static void DescribeFields(Platform::FieldTable<HudLocalizedText>& table);

    std::string key;

protected:
    void Awake() override;
};

}  // namespace Velmora::Presentation

namespace Velmora::Presentation {

// A text's drop shadow: it copies the text of `source` whenever that changes.
class HudTextShadow : public Platform::Reflected<HudTextShadow, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "HudTextShadow";
    static void DescribeFields(Platform::FieldTable<HudTextShadow>& table);

    Platform::Text* source = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace Velmora::Presentation
