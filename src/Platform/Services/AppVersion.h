#pragma once

#include <string_view>

namespace Platform {

// The application's version, from the project() call of the top CMakeLists.txt: the one place
// it is written.
constexpr std::string_view AppVersion() {
    return VELMORA_VERSION;
}

}  // namespace Platform
