#pragma once

#include <string>

#include "Platform/Scene/Component.h"

namespace Velmora::Presentation {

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
