/*
 * Writes a whole number as decimal text into the label bound from the template, or nothing if none
 * is bound.
 */
#include "Velmora.Presentation/Play/Hud/HPRecoveryLabel.h"

#include <string>

#include "Platform/Render/Text.h"

namespace Velmora::Presentation {

void HPRecoveryLabel::DescribeFields(Platform::FieldTable<HPRecoveryLabel>& t) {
    t.Field("text", &HPRecoveryLabel::text);
}

void HPRecoveryLabel::SetValue(int value) {
    if (text != nullptr) text->SetText(std::to_string(value));
}

}  // namespace Velmora::Presentation
