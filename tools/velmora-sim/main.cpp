/*
 * Requires exactly one subcommand, lets three functions register theirs with one shared exit
 * status, and returns that status after parsing.
 */
#include <CLI/CLI.hpp>

#include "Commands.h"
#include "SessionCommands.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Drives the rhythm engine without a screen: feeds it operations as JSON lines on standard input "
        "and prints its answers as JSON lines on standard output.",
        "velmora-sim"};
    app.require_subcommand(1);
    int exitStatus = VelmoraSim::ExitOk;
    VelmoraSim::AddRunnerCommand(app, exitStatus);
    VelmoraSim::AddSessionCommand(app, exitStatus);
    VelmoraSim::AddPlayCommand(app, exitStatus);
    // Returns from main early, with CLI11's own status, for --help or a bad command line.
    CLI11_PARSE(app, argc, argv);
    return exitStatus;
}
