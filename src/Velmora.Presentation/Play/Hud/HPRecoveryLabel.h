#pragma once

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

}  // namespace Velmora::Presentation
