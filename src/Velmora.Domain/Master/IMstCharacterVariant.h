#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

// A variant is owned from the start when ActivationRequiredExp is 0 and unlocks when its
// character's experience reaches it.
class IMstCharacterVariant : public IIdentifiable {
public:
    virtual std::int32_t MstCharacterId() const = 0;
    // In the language the master data was loaded with.
    virtual const std::string& Name() const = 0;
    virtual const std::string& ImagePath() const = 0;
    virtual const std::string& IconPath() const = 0;
    virtual const std::string& CutinAssetPath() const = 0;
    virtual std::int32_t ActivationRequiredExp() const = 0;
    virtual std::int32_t PlayingPresetId() const = 0;
};

}  // namespace Velmora
