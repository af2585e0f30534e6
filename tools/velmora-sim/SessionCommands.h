#pragma once

#include <CLI/CLI.hpp>

namespace VelmoraSim {

// The subcommands that run the game's use cases on a real save.
void AddSessionCommand(CLI::App& app, int& exitStatus);
void AddPlayCommand(CLI::App& app, int& exitStatus);

}  // namespace VelmoraSim
