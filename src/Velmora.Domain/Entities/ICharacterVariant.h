#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

// A character variant the player has unlocked.
class ICharacterVariant : public IIdentifiable {
public:
    virtual std::int32_t MstCharacterId() const = 0;
    virtual std::int32_t MstCharacterVariantId() const = 0;
};

}  // namespace Velmora
