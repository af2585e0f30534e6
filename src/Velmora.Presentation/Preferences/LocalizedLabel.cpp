/*
 * Looks up the localised text when the component wakes and writes it to the Text beside it; with
 * no Text or an empty key nothing is changed.
 */
#include "Velmora.Presentation/Preferences/LocalizedLabel.h"

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Velmora.Presentation/Assets/Loc.h"

namespace Velmora::Presentation {

void LocalizedLabel::DescribeFields(Platform::FieldTable<LocalizedLabel>& table) {
    table.Field("key", &LocalizedLabel::key);
}

void LocalizedLabel::Awake() {
    if (auto* text = Owner().GetComponent<Platform::Text>(); text != nullptr && !key.empty()) {
        text->SetText(Loc::Get(key));
    }
}

}  // namespace Velmora::Presentation
