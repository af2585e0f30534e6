#pragma once

#include <string>
#include <string_view>

#include "Platform/Scene/Component.h"

namespace Velmora::Presentation {

// Puts the localised text of `key` into the Text on its object when it wakes, so the result
// screens' fixed labels follow the language. Template field: "key".
class ResultLocalizedText : public Platform::Reflected<ResultLocalizedText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "ResultLocalizedText";
    static void DescribeFields(Platform::FieldTable<ResultLocalizedText>& table);

    std::string key;

protected:
    void Awake() override;
};

}  // namespace Velmora::Presentation
