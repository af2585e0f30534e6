/*
 * Stores one character's id and flavor text, fixed after construction; the text is returned by
 * reference and must not outlive this object.
 */
#pragma once

#include <utility>

#include "Velmora.Domain/Master/IMstCharacter.h"

namespace Velmora {

class MstCharacter final : public IMstCharacter {
public:
    MstCharacter(std::int32_t id, std::string flavorText) : id(id), flavorText(std::move(flavorText)) {}

    std::int32_t Id() const override { return id; }
    const std::string& FlavorText() const override { return flavorText; }

private:
    std::int32_t id;
    std::string flavorText;
};

}  // namespace Velmora
