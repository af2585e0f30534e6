#pragma once

#include <CLI/CLI.hpp>

namespace VelmoraSim {

// Exit statuses shared by every subcommand.
enum ExitStatus : int {
    ExitOk = 0,
    ExitBadSetup = 1,  // an option file (other than the chart) cannot be used
    ExitMalformedOperation = 2,
    ExitChartNotLoaded = 3,
};

// Each subcommand adds itself to the program and, when chosen, stores its exit status.
void AddRunnerCommand(CLI::App& app, int& exitStatus);

}  // namespace VelmoraSim
