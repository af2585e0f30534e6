#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Opens addresses with the desktop's handler (xdg-open), started directly with no shell in
// between. Only http, https and the schemes the game names as its own are passed on, so a
// text from a table or a file cannot make it run a local file or an arbitrary handler.
class UrlOpener {
public:
    // Starts argv[0] (found on PATH) with the given arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit UrlOpener(const std::vector<std::string>& ownSchemes = {}, Launcher launcher = SpawnDetached,
                       std::string program = "xdg-open");

    // False when the address is refused or the handler could not be started.
    bool Open(std::string_view url) const;
    bool IsAllowed(std::string_view url) const;

    // Starts a program without waiting for it and without leaving a zombie behind.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    std::vector<std::string> schemes_;
    Launcher launcher_;
    std::string program_;
};

}  // namespace Platform
