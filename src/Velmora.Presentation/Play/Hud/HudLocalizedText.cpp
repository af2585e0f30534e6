/*
 * Looks up `key` a single time, on waking, for the Text on the same object; a key set after that
 * changes nothing here.
 */
#include "Velmora.Presentation/Play/Hud/HudLocalizedText.h"

#include "Platform/Render/Text.h"
#include "Velmora.Presentation/Assets/Loc.h"

namespace Velmora::Presentation {

void HudLocalizedText::DescribeFields(Platform::FieldTable<HudLocalizedText>& t) {
    t.Field("key", &HudLocalizedText::key);
}

void HudLocalizedText::Awake() {
    auto* label = GetComponent<Platform::Text>();
    if (label == nullptr || key.empty()) return;
    std::string localized = Loc::Get(key);
    // A result equal to the key counts as no translation.
    if (localized != key) label->SetText(std::move(localized));
}

}  // namespace Velmora::Presentation
