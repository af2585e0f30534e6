/*
 * Hands out the app version as text, for reading only.
 */
#pragma once

#include <string>

namespace Velmora {

class ITitleUseCase {
public:
    virtual ~ITitleUseCase() = default;
    virtual std::string GetAppVersion() const = 0;
};

}  // namespace Velmora
