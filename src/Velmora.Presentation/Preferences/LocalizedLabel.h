#pragma once

#include <string>

#include "Platform/Scene/Component.h"

namespace Velmora::Presentation {

// Shows the localised text of `key` in the Text on its object, so a template's fixed labels
// follow the language the game runs in.
class LocalizedLabel : public Platform::Reflected<LocalizedLabel, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "LocalizedLabel";
    static void DescribeFields(Platform::FieldTable<LocalizedLabel>& table);

    std::string key;

protected:
    void Awake() override;
};

}  // namespace Velmora::Presentation
