// velmora-clock: how far the play's music clock is from what the player hears (see Simulation.cpp).
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Cases.h"
#include "Figures.h"
#include "Simulation.h"

namespace {

using namespace VelmoraClock;

// Matches the whole name exactly, and the first match wins. The result points into the list
// Cases() hands out, so main copies the case at once; null means no such case.
const ClockCase* FindCase(const std::string& name) {
    for (const auto& named : Cases()) {
        if (named.clockCase.name == name) {
            return &named.clockCase;
        }
    }
    return nullptr;
}

std::string CaseNames() {
    std::string names;
    for (const auto& named : Cases()) {
        // The separator goes before each name but the first, so two cases read "a, b" with no
        // trailing comma.
        names += (names.empty() ? "" : ", ") + named.clockCase.name;
    }
    return names;
}

// Where the measured tracks are written: the system's temporary folder, named in the error when
// it cannot be used.
std::filesystem::path TemporaryFolder() {
    // Asking through an error code instead of letting the library throw leaves room for a message
    // that names TMPDIR. The runtime_error raised here is caught in main.
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* named = std::getenv("TMPDIR");
        throw std::runtime_error(fmt::format("the temporary folder {} cannot be used ({}); set TMPDIR to a folder",
                                             named != nullptr ? fmt::format("\"{}\" (TMPDIR)", named) : "/tmp",
                                             error.message()));
    }
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    ClockCase options;
    // Stands for "not given". The option's range starts at 0, so a user cannot enter a negative
    // value.
    double reportedLatencyMs = -1.0;
    std::vector<std::string> caseNames;
    bool listCases = false;
    CLI::App app{
        "Plays a track through the mixer on the null device in simulated time and prints, as one JSON "
        "line, how far the music clock is from the sample being heard at each 60 fps frame: mean, "
        "99th percentile and largest error in ms, the drift at the end (mean signed error of the "
        "last second), and the largest error in the first second after the start and each resume. "
        "With --case, runs named cases instead, one JSON line each."};
    // The options are collected so that each one can be barred from use with --case below. The
    // leading "!" on the last flag makes its presence store false, which turns steering off.
    const std::vector<CLI::Option*> caseOptions = {
        app.add_option("--seconds", options.seconds, "length of the track")->check(CLI::Range(5.0, 3600.0)),
        app.add_option("--ppm", options.ppm, "how much faster the device's sample clock runs than the system clock")
            ->check(CLI::Range(-10000.0, 10000.0)),
        app.add_option("--buffer", options.buffer, "frames per device callback")->check(CLI::Range(16, 8192)),
        app.add_option("--latency-buffers", options.latencyBuffers,
                       "buffers between rendering and hearing: the device's true latency")
            ->check(CLI::Range(0, 16)),
        app.add_option("--reported-latency-ms", reportedLatencyMs,
                       "the latency the backend reports (default: the true one)")
            ->check(CLI::Range(0.0, 1000.0)),
        app.add_option("--pause-at", options.pauseAt, "seconds of music before each pause")
            ->check(CLI::NonNegativeNumber),
        app.add_option("--pause-for", options.pauseFor, "seconds to stay paused (0: no pause)")
            ->check(CLI::NonNegativeNumber),
        app.add_option("--pauses", options.pauses, "how many times to pause")->check(CLI::Range(0, 1000)),
        app.add_option("--jitter-ms", options.jitterMs, "callbacks run up to this late, at random")
            ->check(CLI::Range(0.0, 50.0)),
        app.add_option("--burst", options.burst, "callbacks the audio server asks for back to back")
            ->check(CLI::Range(1, 64)),
        app.add_option("--tap-offset-ms", options.tapOffsetMs, "the player's tap offset preference")
            ->check(CLI::Range(-1000.0, 1000.0)),
        app.add_flag("!--no-steering", options.steering, "let the clock run on the system clock alone between anchors"),
    };
    // A named case brings its own settings, so combining --case with one of the options above is a
    // parse error rather than a silent override.
    auto* caseOption = app.add_option("--case", caseNames, "run these named cases (\"all\": every one)");
    for (auto* option : caseOptions) {
        caseOption->excludes(option);
    }
    app.add_flag("--list-cases", listCases, "list the named cases and what each plays");
    // Returns from main by itself on a bad argument or on --help.
    CLI11_PARSE(app, argc, argv);

    if (listCases) {
        for (const auto& named : Cases()) {
            std::printf("%-24s %s\n", named.clockCase.name.c_str(), named.what.c_str());
        }
        return 0;
    }
    std::vector<ClockCase> runs;
    // Runs keep the order given, and a name given twice, or beside "all", runs twice.
    for (const auto& name : caseNames) {
        if (name == "all") {
            for (const auto& named : Cases()) {
                runs.push_back(named.clockCase);
            }
        } else if (const auto* found = FindCase(name)) {
            runs.push_back(*found);
        } else {
            // All names are resolved before the first run, so a misspelt one ends the program
            // before a folder or a line of output exists.
            std::fprintf(stderr, "velmora-clock: no case \"%s\"; the cases are %s\n", name.c_str(),
                         CaseNames().c_str());
            return 1;
        }
    }
    if (runs.empty()) {
        // Left unset, the optional makes ReportedLatencyMs() fall back to the true latency; an
        // explicit 0 still counts as a reported value.
        if (reportedLatencyMs >= 0.0) {
            options.reportedLatencyMs = reportedLatencyMs;
        }
        runs.push_back(options);
    }

    // Declared outside the try so the handler can remove it. It is still empty if TemporaryFolder
    // throws.
    std::filesystem::path folder;
    try {
        // Inside the try: a TMPDIR that is not a folder is an error to report, not an abort.
        folder = TemporaryFolder() / fmt::format("velmora-clock-{}", std::random_device{}());
        for (const auto& run : runs) {
            const auto track = folder / fmt::format("{}s", run.seconds);  // one per length
            // Runs of equal length share one track folder, so the file is written only for the
            // first of them.
            if (!std::filesystem::exists(track)) {
                WriteStampedTrack(track, run.seconds);
            }
            const auto line = Figures(run, Measure(run, track));
            std::printf("%s\n", line.dump().c_str());
            // Flushed per run, so finished results show up at once even when the output is a pipe.
            std::fflush(stdout);
        }
        std::filesystem::remove_all(folder);
        return 0;
    } catch (const std::exception& e) {
        std::error_code ignored;
        // The overload with an error code keeps a failed clean-up from throwing out of the handler
        // and hiding the first error.
        std::filesystem::remove_all(folder, ignored);
        std::fprintf(stderr, "velmora-clock: %s\n", e.what());
        return 1;
    }
}
