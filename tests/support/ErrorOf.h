#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Velmora::Testing {

// The message of what `action` throws, or "no error", so a table of cases can compare texts.
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace Velmora::Testing
