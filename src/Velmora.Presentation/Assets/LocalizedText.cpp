#include "Velmora.Presentation/Assets/LocalizedText.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

void LocalizedText::DescribeFields(Platform::FieldTable<LocalizedText>& table) {
    table.Field("key", &LocalizedText::key);
}

void LocalizedText::Apply() {
    // Without a table (a template looked at by itself) the template's own text stays.
    if (key.empty() || LocalizeHelper::Table() == nullptr) return;
    if (auto* text = Owner().GetComponent<Platform::Text>()) {
        text->SetText(LocalizeHelper::Get(key));
    } else {
        Foundation::Log::Warning("{} : a LocalizedText without a Text", Owner().Path());
    }
}

}  // namespace Velmora::Presentation
