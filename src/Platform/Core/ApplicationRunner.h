#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Platform/Core/Engine.h"

namespace Platform {

// How the game is started: the engine's options, a window or headless, the scene to start
// with, and whether it runs until closed or for a few frames that end in a screenshot.
struct LaunchOptions {
    EngineOptions engine;
    bool headless = false;
    std::string startScene;  // "Scenes/<startScene>" in the resources
    // With neither of these a window runs until it is closed; headless, or with either, the
    // engine runs `frames` frames (2 when 0) and saves the last as a PNG: `screenshot`, or
    // screenshots/<startScene>.png in the data directory.
    int frames = 0;
    std::filesystem::path screenshot;
    // A drive script (Platform/Driver/DriveScript.h) to run once the start scene is up, with a
    // window or headless; it says what is done and when the run ends, so neither `frames` nor
    // `screenshot` goes with it.
    std::filesystem::path driveScript;
};

// What the game adds to an engine before its first scene: component types, installers.
using EngineInstaller = std::function<void(Engine&)>;

// Builds the engine the options ask for, lets `install` add the game's parts, loads the start
// scene alone and runs it as the options say, and returns the process's exit status: 0, or
// with a drive script the script's (ScriptDriver's statuses; its steps' JSON lines go to
// standard output and a failure is also logged with the line). A run that ends in a screenshot
// prints one line on standard output saying where the picture went (the run's result, not a
// log line). Throws std::runtime_error with the scene's load error when the start scene does
// not load, and std::invalid_argument for a drive script with `frames` or `screenshot`.
int RunApplication(const LaunchOptions& options, const EngineInstaller& install);

}  // namespace Platform
