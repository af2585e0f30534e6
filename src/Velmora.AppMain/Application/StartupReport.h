#pragma once

#include <optional>
#include <string>

namespace Velmora::AppMain {

// What the program that runs the game learns of the last start-up: the cause when it failed.
// Kept outside the application's scope, so it outlives the restarts.
struct StartupReport {
    std::optional<std::string> failure;
    // Set each time start-up ran to its end.
    int completed = 0;
};

}  // namespace Velmora::AppMain
