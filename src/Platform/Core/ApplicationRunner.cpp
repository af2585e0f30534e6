/*
 * Carries one launch from its options to an exit status. It builds the engine, lets the game
 * install its parts and steps frames until the start scene has loaded. From there a drive script
 * runs and supplies the status, a plain window runs until it quits, or a fixed number of frames
 * ends in a saved picture. Failures outside the script leave as exceptions, not as a status.
 */
#include "Platform/Core/ApplicationRunner.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "Foundation/Log/Log.h"
#include "Platform/Driver/ScriptDriver.h"
#include "Platform/Services/AppPaths.h"

namespace Platform {

int RunApplication(const LaunchOptions& options, const EngineInstaller& install) {
    const bool driven = !options.driveScript.empty();
    if (driven && (options.frames > 0 || !options.screenshot.empty())) {
        throw std::invalid_argument("a drive script runs its own frames; take pictures with its screenshot step");
    }
    // Headless never touches a window system, even where there is one.
    if (options.headless) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The driver variable must be set before this call, because SDL reads it when its video
    // starts.
    auto engine = options.headless ? Engine::CreateHeadless(options.engine) : Engine::CreateWindowed(options.engine);
    if (install) install(*engine);

    engine->Scenes().SetSceneList({options.startScene});
    auto loading = engine->Scenes().LoadFirstSceneAlone();
    // A scene takes a couple of frames to load; a broken one is an error, not an empty window.
    while (!loading->IsDone() && !engine->Loop().QuitRequested()) engine->Step();
    if (!loading->Error().empty()) throw std::runtime_error(loading->Error());

    if (driven) {
        ScriptDriver driver(*engine, std::cout);
        const int status = driver.RunFile(options.driveScript);
        if (status != ScriptDriver::kPassed) {
            Foundation::Log::Error("{} failed at line {}: {}", options.driveScript.string(),
                                   driver.FailedLine().value_or(0), driver.FailureReason());
        }
        return status;
    }

    const bool once = options.headless || !options.screenshot.empty() || options.frames > 0;
    if (!once) {
        engine->Run();
        return 0;
    }
    // With frames = 5 five are run; with 0, as in a headless run that names no count, two are.
    const int frames = options.frames > 0 ? options.frames : 2;
    engine->Step(frames);
    // Only a signal (Ctrl-C, SIGTERM) or a closed window stops the frames early.
    if (engine->Loop().QuitRequested()) throw std::runtime_error("interrupted; no screenshot was saved");
    std::filesystem::path file = options.screenshot;
    if (file.empty()) {
        const std::filesystem::path& data = engine->App().PersistentDataPath();
        // Comes before create_directories, which would otherwise create a missing data folder
        // itself, with default permissions.
        EnsurePrivateDirectory(data);
        std::filesystem::create_directories(data / "screenshots");
        file = data / "screenshots" / (options.startScene + ".png");
    }
    engine->Renderer().SaveScreenshot(file);
    std::cout << "Saved a screenshot of " << options.startScene << " after " << frames << " frames: " << file.string()
              << '\n';
    return 0;
}

}  // namespace Platform
