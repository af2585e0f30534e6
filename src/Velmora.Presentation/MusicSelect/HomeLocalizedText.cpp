/*
 * Sets a Text from a localisation key once, on waking. An empty key leaves the text as it stands,
 * and a later change of key or language is not picked up here.
 */
#include "Velmora.Presentation/MusicSelect/HomeLocalizedText.h"

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

void HomeLocalizedText::DescribeFields(Platform::FieldTable<HomeLocalizedText>& table) {
    table.Field("key", &HomeLocalizedText::key);
}

void HomeLocalizedText::Awake() {
    if (auto* text = Owner().GetComponent<Platform::Text>(); text != nullptr && !key.empty())
        text->SetText(LocalizeHelper::Get(key));
}

}  // namespace Velmora::Presentation
