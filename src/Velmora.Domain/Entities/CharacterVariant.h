/*
 * Ties the id of an owned variant's record to the ids of its master variant and master character,
 * readable through the interface and writable only through this concrete type.
 */
#pragma once

#include "Velmora.Domain/Entities/ICharacterVariant.h"

namespace Velmora {

class CharacterVariant final : public ICharacterVariant {
public:
    CharacterVariant() = default;
    CharacterVariant(std::int32_t id, std::int32_t mstCharacterId, std::int32_t mstCharacterVariantId)
        : id(id), mstCharacterId(mstCharacterId), mstCharacterVariantId(mstCharacterVariantId) {}

    std::int32_t Id() const override { return id; }
    std::int32_t MstCharacterId() const override { return mstCharacterId; }
    std::int32_t MstCharacterVariantId() const override { return mstCharacterVariantId; }

    // None of the setters compares the two master ids, so the caller must pass a variant and the
    // character it belongs to.
    void SetId(std::int32_t value) { id = value; }
    void SetMstCharacterId(std::int32_t value) { mstCharacterId = value; }
    void SetMstCharacterVariantId(std::int32_t value) { mstCharacterVariantId = value; }

private:
    std::int32_t id = 0;
    std::int32_t mstCharacterId = 0;
    std::int32_t mstCharacterVariantId = 0;
};

}  // namespace Velmora
