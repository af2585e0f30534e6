#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Velmora.Domain/Master/IMstPlayingPreset.h"

namespace Velmora {

// An owned character with its experience.
struct CharacterSelectItem {
    std::int32_t MstCharacterId = 0;
    std::int32_t Exp = 0;
    std::string FlavorText;
};

// One master variant of a character, locked ones included.
struct CharacterVariantSelectItem {
    std::int32_t MstCharacterVariantId = 0;
    std::string Name;
    std::string ImagePath;
    std::string IconPath;
    std::int32_t ActivationRequiredExp = 0;
    // Empty when the master data has no preset with the variant's id.
    std::shared_ptr<const IMstPlayingPreset> Preset;
    bool IsUnlocked = false;
};

}  // namespace Velmora
