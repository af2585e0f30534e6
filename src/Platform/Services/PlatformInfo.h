#pragma once

#include <string_view>

namespace Platform {

// The name of the platform the game was built for, as analytics and logs report it.
constexpr std::string_view PlatformName() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

}  // namespace Platform
