/*
 * Links a line of text to a character and stage pair; it has no single id, so a search has to
 * match both numbers.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/Master/IMstCharacterStageMessage.h"

namespace Velmora {

class MstCharacterStageMessage final : public IMstCharacterStageMessage {
public:
    MstCharacterStageMessage(std::int32_t mstCharacterId, std::int32_t mstStageId, std::string message)
        : mstCharacterId(mstCharacterId), mstStageId(mstStageId), message(std::move(message)) {}

    std::int32_t MstCharacterId() const override { return mstCharacterId; }
    std::int32_t MstStageId() const override { return mstStageId; }
    const std::string& Message() const override { return message; }

private:
    std::int32_t mstCharacterId;
    std::int32_t mstStageId;
    // Owned here and handed out by reference, so copy it if it must outlast this object.
    std::string message;
};

}  // namespace Velmora
