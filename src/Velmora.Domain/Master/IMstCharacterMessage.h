#pragma once

#include <cstdint>
#include <string>

namespace Velmora {

// A character's comment on the result screen for one rank.
class IMstCharacterMessage {
public:
    virtual ~IMstCharacterMessage() = default;
    virtual std::int32_t MstCharacterId() const = 0;
    // A ScoreRank value.
    virtual std::int32_t Rank() const = 0;
    virtual const std::string& Message() const = 0;
};

}  // namespace Velmora
