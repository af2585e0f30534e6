#include "Platform/Core/ApplicationRunner.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "Platform/Services/AppPaths.h"

namespace Platform {

void RunApplication(const LaunchOptions& options, const EngineInstaller& install) {
    // Headless never touches a window system, even where there is one.
    if (options.headless) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto engine = options.headless ? Engine::CreateHeadless(options.engine) : Engine::CreateWindowed(options.engine);
    if (install) install(*engine);

    engine->Scenes().SetSceneList({options.startScene});
    auto loading = engine->Scenes().LoadFirstSceneAlone();
    // A scene takes a couple of frames to load; a broken one is an error, not an empty window.
    while (!loading->IsDone() && !engine->Loop().QuitRequested()) engine->Step();
    if (!loading->Error().empty()) throw std::runtime_error(loading->Error());

    const bool once = options.headless || !options.screenshot.empty() || options.frames > 0;
    if (!once) {
        engine->Run();
        return;
    }
    const int frames = options.frames > 0 ? options.frames : 2;
    engine->Step(frames);
    // Only a signal (Ctrl-C, SIGTERM) or a closed window stops the frames early.
    if (engine->Loop().QuitRequested()) throw std::runtime_error("interrupted; no screenshot was saved");
    std::filesystem::path file = options.screenshot;
    if (file.empty()) {
        const std::filesystem::path& data = engine->App().PersistentDataPath();
        EnsurePrivateDirectory(data);
        std::filesystem::create_directories(data / "screenshots");
        file = data / "screenshots" / (options.startScene + ".png");
    }
    engine->Renderer().SaveScreenshot(file);
    std::cout << "Saved a screenshot of " << options.startScene << " after " << frames << " frames: " << file.string()
              << '\n';
}

}  // namespace Platform
