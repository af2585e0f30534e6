#pragma once

#include <cstdint>
#include <string>

namespace Velmora {

// A character's line for one stage, shown on the way into a play of it.
class IMstCharacterStageMessage {
public:
    virtual ~IMstCharacterStageMessage() = default;
    virtual std::int32_t MstCharacterId() const = 0;
    virtual std::int32_t MstStageId() const = 0;
    virtual const std::string& Message() const = 0;
};

}  // namespace Velmora
