#include "Velmora.Presentation/Play/Hud/HPRecoveryLabel.h"

#include <string>

#include "Platform/Render/Text.h"
#include "Velmora.Presentation/Assets/Loc.h"

namespace Velmora::Presentation {

void HPRecoveryLabel::DescribeFields(Platform::FieldTable<HPRecoveryLabel>& t) {
    t.Field("text", &HPRecoveryLabel::text);
}

void HPRecoveryLabel::SetValue(int value) {
    if (text != nullptr) text->SetText(std::to_string(value));
}

void HudLocalizedText::DescribeFields(Platform::FieldTable<HudLocalizedText>& t) {
    t.Field("key", &HudLocalizedText::key);
}

void HudLocalizedText::Awake() {
    auto* label = GetComponent<Platform::Text>();
    if (label == nullptr || key.empty()) return;
    std::string localized = Loc::Get(key);
    if (localized != key) label->SetText(std::move(localized));
}

}  // namespace Velmora::Presentation

namespace Velmora::Presentation {

void HudTextShadow::DescribeFields(Platform::FieldTable<HudTextShadow>& t) {
    t.Field("source", &HudTextShadow::source);
}

void HudTextShadow::LateUpdate() {
    auto* own = GetComponent<Platform::Text>();
    if (own == nullptr || source == nullptr || own->GetText() == source->GetText()) return;
    own->SetText(source->GetText());
}

}  // namespace Velmora::Presentation
