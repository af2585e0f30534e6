#pragma once

#include <string_view>

#include "Velmora.Presentation/Play/Input/KeyBindings.h"

namespace Platform {
class PreferenceStore;
}

namespace Velmora::Presentation {

// The play's keys in the preference store, beside the player's other settings: the key names in
// table order under "Velmora/KeyBindings". A missing or unusable value plays on the default keys
// (an unusable one says so in the log) and is left as it is until the player saves new keys.
class KeyBindingPreference {
public:
    static constexpr std::string_view Key = "Velmora/KeyBindings";

    explicit KeyBindingPreference(Platform::PreferenceStore& store) : store_(store) {}

    KeyBindings Load() const;
    void Save(const KeyBindings& bindings);
    // Back to the default keys.
    void Reset();

private:
    Platform::PreferenceStore& store_;
};

}  // namespace Velmora::Presentation
