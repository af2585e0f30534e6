/*
 * Forwards to LocalizeHelper and keeps no state, so missing keys and misfitting arguments are
 * handled there.
 */
#pragma once

#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

// LocalizeHelper by the short names screens use.
class Loc {
public:
    static std::string Get(std::string_view key) { return LocalizeHelper::Get(key); }
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        return LocalizeHelper::Format(key, args...);
    }
    // T has to be UIKit::Sprite; GetAsset's constraint admits no other type.
    template <class T>
    static UIKit::SpritePtr Asset(std::string_view key) {
        return LocalizeHelper::GetAsset<T>(key);
    }
};

}  // namespace Velmora::Presentation
