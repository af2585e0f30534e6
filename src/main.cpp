// The game executable. Until the game's own scenes exist it shows the platform gallery: a
// screen made only of templates, in a window or headless.
#include "Platform/Core/Clock.h"
#include "Platform/Core/EventSource.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Headless/ScenePump.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/PointerDispatcher.h"
#include "Platform/Input/SdlInput.h"
#include "Platform/Log/Log.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Services/AppPaths.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Testing/GalleryController.h"
#include "Platform/UI/UITypes.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

namespace {

using namespace Platform;

struct Options {
    std::string size = "1280x720";
    bool fullScreen = false;
    std::string dataDir;
    std::string resources;
    std::string language = "English";
    std::string scene = "Gallery";
    bool headless = false;
    std::string screenshot;
    int frames = 0;
};

// Start scenes by name and the template each one shows.
const std::map<std::string, std::string> kScenes = {{"Gallery", "UI/Gallery/GalleryView"}};

// A display is there when a window system is named and SDL's video starts on it (SDL falls
// back to its invisible offscreen driver when it finds none).
std::optional<std::string> MissingDisplay() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced != nullptr && (std::string(forced) == "offscreen" || std::string(forced) == "dummy")) {
        return std::string("SDL_VIDEODRIVER=") + forced;
    }
    if (forced == nullptr && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver == "offscreen" || driver == "dummy") return "only SDL's " + driver + " video driver started";
    return std::nullopt;
}

std::unique_ptr<GameObject> LoadScene(const Options& options, const std::filesystem::path& resources) {
    TypeRegistry& types = TypeRegistry::Default();
    RegisterRenderTypes(types);
    RegisterUITypes(types);
    RegisterGalleryTypes(types);
    Text::SetCurrentLanguage(options.language);
    TemplateLoader loader{ResourceFolder(resources)};
    return loader.Instantiate(kScenes.at(options.scene));
}

void Attach(GameObject& view, Keyboard& keyboard) {
    if (auto* gallery = view.GetComponent<GalleryController>()) gallery->ListenTo(keyboard);
}

int RunHeadless(const Options& options, const std::filesystem::path& resources) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HeadlessHost host(ParsePixelSize(options.size), resources);
    Attach(host.GetScene().AddRoot(LoadScene(options, resources)), host.Keys());
    host.Step(options.frames > 0 ? options.frames : 2);

    std::filesystem::path file = options.screenshot;
    if (file.empty()) {
        std::filesystem::path data = options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
        EnsurePrivateDirectory(data);
        std::filesystem::create_directories(data / "screenshots");
        file = data / "screenshots" / "gallery.png";
    }
    host.SaveScreenshot(file);
    std::cout << "Saved a screenshot of " << options.scene << " after " << host.FrameCount() << " frames: "
              << file.string() << '\n';
    return 0;
}

int RunWindow(const Options& options, const std::filesystem::path& resources) {
    auto device = RenderDevice::CreateWindow("Velmora", ParsePixelSize(options.size), options.fullScreen);
    ResourceFolder folder(resources);
    UIRenderer renderer(*device, folder);
    PointerDispatcher pointers(renderer);
    Keyboard keyboard;
    SdlInput input(pointers, keyboard, *device);
    SteadyClock clock;
    SdlEventSource events;
    FrameLoop loop(clock, events);
    loop.SetRenderer(&renderer);
    loop.SetInputDispatcher(&input);
    Scene scene(options.scene);
    ScenePump pump(loop, scene);
    loop.AddParticipant(pump);
    Attach(scene.AddRoot(LoadScene(options, resources)), keyboard);

    if (options.screenshot.empty() && options.frames <= 0) {
        loop.Run();
    } else {
        int frames = options.frames > 0 ? options.frames : 2;
        for (int i = 0; i < frames && !loop.QuitRequested(); ++i) {
            double start = clock.Now();
            loop.RunFrame();
            loop.PumpUntil(start + loop.FramePeriod());
        }
        if (!options.screenshot.empty()) {
            renderer.SaveScreenshot(options.screenshot);
            std::cout << "Saved a screenshot after " << frames << " frames: " << options.screenshot << '\n';
        }
    }
    loop.RemoveParticipant(pump);
    scene.Clear();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora, a six-lane rhythm game. For now it shows the platform gallery: buttons, toggles,\n"
                 "a slider, a scroll list and texts in three languages, every one from a template."};
    Options options;
    app.add_option("--size", options.size, "window (or picture) size WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", options.fullScreen, "full screen at the desktop's resolution");
    app.add_option("--data-dir", options.dataDir, "where saves and screenshots go (default: $XDG_DATA_HOME/velmora)");
    app.add_option("--resources", options.resources, "the game's resources folder (default: $VELMORA_RESOURCES or the checkout's)");
    app.add_option("--language", options.language, "text language")
        ->check(CLI::IsMember({"English", "Japanese", "ChineseTraditional"}))
        ->capture_default_str();
    app.add_option("--scene", options.scene, "the scene to start with")
        ->check(CLI::IsMember({"Gallery"}))
        ->capture_default_str();
    app.add_flag("--headless", options.headless, "no window: run frames in memory and save a screenshot");
    app.add_option("--screenshot", options.screenshot, "save the last frame as this PNG, then quit");
    app.add_option("--frames", options.frames, "frames to run before quitting (default 2 with --screenshot or --headless)")
        ->check(CLI::Range(1, 1000000));
    CLI11_PARSE(app, argc, argv);

    try {
        std::filesystem::path resources =
            options.resources.empty() ? ResourceFolder::DefaultRoot() : std::filesystem::path(options.resources);
        if (!std::filesystem::is_directory(resources)) {
            throw std::runtime_error("no resources folder at " + resources.string());
        }
        if (!options.headless) {
            if (auto why = MissingDisplay()) {
                std::cout << "No display available (" << *why << "); running headless instead.\n";
                options.headless = true;
            }
        }
        return options.headless ? RunHeadless(options, resources) : RunWindow(options, resources);
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
}
