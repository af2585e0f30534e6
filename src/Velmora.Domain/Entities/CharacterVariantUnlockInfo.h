/*
 * Carries one master variant by shared pointer, which keeps that object alive for as long as the
 * info exists; a null pointer is stored and returned unchanged.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/Entities/ICharacterVariantUnlockInfo.h"

namespace Velmora {

class CharacterVariantUnlockInfo final : public ICharacterVariantUnlockInfo {
public:
    explicit CharacterVariantUnlockInfo(std::shared_ptr<const IMstCharacterVariant> variant)
        : variant(std::move(variant)) {}
    std::shared_ptr<const IMstCharacterVariant> UnlockedCharacterVariant() const override { return variant; }

private:
    std::shared_ptr<const IMstCharacterVariant> variant;
};

}  // namespace Velmora
