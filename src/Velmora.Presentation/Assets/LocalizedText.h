#pragma once

#include <string>
#include <string_view>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldTable.h"

namespace Velmora::Presentation {

// Gives the Text on its object the localised text of `key` when it first wakes, so a view
// template names its fixed labels by key ("common_ok") rather than in one language. A changed
// language restarts the game, which builds every view again.
class LocalizedText : public Platform::Reflected<LocalizedText, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "LocalizedText";
    static void DescribeFields(Platform::FieldTable<LocalizedText>& table);

    void Apply();

    std::string key;

protected:
    void Awake() override { Apply(); }
};

}  // namespace Velmora::Presentation
