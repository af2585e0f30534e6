#include "Velmora.Presentation/PlayResult/ResultLocalizedText.h"

#include "Platform/Render/Text.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

void ResultLocalizedText::DescribeFields(Platform::FieldTable<ResultLocalizedText>& table) {
    table.Field("key", &ResultLocalizedText::key);
}

void ResultLocalizedText::Awake() {
    // Without a table (a template viewed on its own) the template's own text stays.
    if (LocalizeHelper::Table() == nullptr) return;
    if (auto* text = GetComponent<Platform::Text>()) text->SetText(LocalizeHelper::Get(key));
}

}  // namespace Velmora::Presentation
