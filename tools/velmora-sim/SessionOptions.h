#pragma once

#include <filesystem>
#include <memory>

#include <CLI/CLI.hpp>

namespace VelmoraSim {

// A use-case operation the game refused (a play that cannot be rewarded, a retry without a
// play); the lines before it were answered.
constexpr int ExitOperationFailed = 4;

// What the session and play subcommands share: where the save and the content are, and which
// difficulty variant is played.
struct SessionOptions {
    std::filesystem::path dataDirectory;
    std::filesystem::path resources;
    int variant = 0;
};

// Adds --data-dir, --resources and --variant with their defaults.
std::shared_ptr<SessionOptions> AddSessionOptions(CLI::App& command);

}  // namespace VelmoraSim
