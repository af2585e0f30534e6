#pragma once

#include <cstdint>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

// A character the player owns; its experience unlocks the character's variants.
class ICharacter : public IIdentifiable {
public:
    virtual std::int32_t MstCharacterId() const = 0;
    virtual std::int32_t Exp() const = 0;
    virtual void AddExp(std::int32_t exp) = 0;
};

}  // namespace Velmora
