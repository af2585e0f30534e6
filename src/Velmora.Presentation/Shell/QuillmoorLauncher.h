#pragma once

#include <string>
#include <string_view>

#include "Velmora.Presentation/Shell/TimeoutableOpenURLTask.h"

namespace Velmora::Presentation {

// Opens the sister game by its URL scheme, and its store page when nothing answers; every
// address comes from the localisation table.
class QuillmoorLauncher {
public:
    QuillmoorLauncher(UrlTaskEnvironment environment, std::string_view platformName)
        : environment_(std::move(environment)), platformName_(platformName) {}

    void Launch();

private:
    UrlTaskEnvironment environment_;
    std::string platformName_;
};

}  // namespace Velmora::Presentation
