/*
 * Links a comment to a character and a rank, and has no id of its own, so FirstWithId cannot
 * search these.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/Master/IMstCharacterMessage.h"

namespace Velmora {

class MstCharacterMessage final : public IMstCharacterMessage {
public:
    MstCharacterMessage(std::int32_t mstCharacterId, std::int32_t rank, std::string message)
        : mstCharacterId(mstCharacterId), rank(rank), message(std::move(message)) {}

    std::int32_t MstCharacterId() const override { return mstCharacterId; }
    std::int32_t Rank() const override { return rank; }
    const std::string& Message() const override { return message; }

private:
    std::int32_t mstCharacterId;
    // Kept as a plain number and not checked against ScoreRank; compare it with the enum's value,
    // for example 5 for SS.
    std::int32_t rank;
    std::string message;
};

}  // namespace Velmora
