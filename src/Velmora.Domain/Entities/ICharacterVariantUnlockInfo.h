#pragma once

#include <memory>

#include "Velmora.Domain/Master/IMstCharacterVariant.h"

namespace Velmora {

// A character variant that a play has just unlocked, for the result screen.
class ICharacterVariantUnlockInfo {
public:
    virtual ~ICharacterVariantUnlockInfo() = default;
    virtual std::shared_ptr<const IMstCharacterVariant> UnlockedCharacterVariant() const = 0;
};

}  // namespace Velmora
