/*
 * Holds one row of the save's characterVariants table as plain values; a change made through a
 * setter reaches the file only with the store's next write.
 */
#pragma once

#include <cstdint>

#include "Velmora.Data/DataStore/IMutableIdentifiable.h"

namespace Velmora::Data {

// An unlocked character variant.
class CharacterVariantData final : public IMutableIdentifiable {
public:
    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }
    std::int32_t MstCharacterId() const { return mstCharacterId; }
    void SetMstCharacterId(std::int32_t value) { mstCharacterId = value; }
    std::int32_t MstCharacterVariantId() const { return mstCharacterVariantId; }
    void SetMstCharacterVariantId(std::int32_t value) { mstCharacterVariantId = value; }

private:
    std::int32_t id = 0;
    // Must be the character that master data gives for mstCharacterVariantId, or AgreesWithMaster
    // reports the row.
    std::int32_t mstCharacterId = 0;
    std::int32_t mstCharacterVariantId = 0;
};

}  // namespace Velmora::Data
