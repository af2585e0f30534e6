/*
 * Keeps the key bindings as one text value in the preference store and leaves the parsing to
 * KeyBindings.
 */
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"

#include "Foundation/Log/Log.h"
#include "Platform/Services/PreferenceStore.h"

namespace Velmora::Presentation {

KeyBindings KeyBindingPreference::Load() const {
    const auto text = store_.GetString(Key);
    if (!text) return KeyBindings::Default();
    // The text counts whole or not at all: eleven good names and a bad one give the full default
    // set.
    if (auto bindings = KeyBindings::FromText(*text)) return *bindings;
    Foundation::Log::Warning("preference {}: \"{}\" is not twelve distinct key names; playing on the default keys", Key,
                             *text);
    return KeyBindings::Default();
}

void KeyBindingPreference::Save(const KeyBindings& bindings) {
    store_.SetString(Key, bindings.ToText());
}

void KeyBindingPreference::Reset() {
    store_.DeleteKey(Key);
}

}  // namespace Velmora::Presentation
