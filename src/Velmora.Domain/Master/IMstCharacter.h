#pragma once

#include <string>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

class IMstCharacter : public IIdentifiable {
public:
    // In the language the master data was loaded with.
    virtual const std::string& FlavorText() const = 0;
};

}  // namespace Velmora
