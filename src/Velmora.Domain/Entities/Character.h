/*
 * Keeps an owned character's ids and running experience in memory, with AddExp for gains during
 * play and plain setters for loading.
 */
#pragma once

#include "Velmora.Domain/Entities/ICharacter.h"
#include "Velmora.Domain/Entities/SaturatingAdd.h"

namespace Velmora {

class Character final : public ICharacter {
public:
    Character() = default;
    Character(std::int32_t id, std::int32_t mstCharacterId, std::int32_t exp)
        : id(id), mstCharacterId(mstCharacterId), exp(exp) {}

    std::int32_t Id() const override { return id; }
    std::int32_t MstCharacterId() const override { return mstCharacterId; }
    std::int32_t Exp() const override { return exp; }
    // Clamps at the int32 limits, so 2147483640 plus 10 gives 2147483647. A negative gain is
    // accepted and lowers the total.
    void AddExp(std::int32_t gained) override { exp = SaturatingAdd(exp, gained); }

    // For the repository that builds the entity from its record.
    void SetId(std::int32_t value) { id = value; }
    void SetMstCharacterId(std::int32_t value) { mstCharacterId = value; }
    // Replaces the total rather than adding to it, and applies no range check.
    void SetExp(std::int32_t value) { exp = value; }

private:
    std::int32_t id = 0;
    std::int32_t mstCharacterId = 0;
    std::int32_t exp = 0;
};

}  // namespace Velmora
