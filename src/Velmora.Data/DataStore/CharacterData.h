#pragma once

#include <cstdint>

#include "Velmora.Data/DataStore/IMutableIdentifiable.h"

namespace Velmora::Data {

// An owned character; its experience is kept here, not on the variants.
class CharacterData final : public IMutableIdentifiable {
public:
    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }
    std::int32_t MstCharacterId() const { return mstCharacterId; }
    void SetMstCharacterId(std::int32_t value) { mstCharacterId = value; }
    std::int32_t Exp() const { return exp; }
    void SetExp(std::int32_t value) { exp = value; }

private:
    std::int32_t id = 0;
    std::int32_t mstCharacterId = 0;
    std::int32_t exp = 0;
};

}  // namespace Velmora::Data
