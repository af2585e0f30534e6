#pragma once

#include "Velmora.Domain/Entities/Language.h"

namespace Velmora {

class ILanguageUseCase {
public:
    virtual ~ILanguageUseCase() = default;
    // The language the game is shown in: the player's choice, else the device's.
    virtual Language GetLanguage() const = 0;
};

}  // namespace Velmora
