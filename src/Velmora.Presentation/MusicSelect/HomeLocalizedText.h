#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Velmora::Presentation {

// Puts the current language's text for `key` into the Text on the same object when it wakes,
// so the home's templates carry keys rather than English.
class HomeLocalizedText : public Platform::Reflected<HomeLocalizedText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "HomeLocalizedText";
    static void DescribeFields(Platform::FieldTable<HomeLocalizedText>& table);

    std::string key;

protected:
    void Awake() override;
};

}  // namespace Velmora::Presentation
