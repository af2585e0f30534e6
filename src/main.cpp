// The game executable. Until the game's own scenes exist it shows the platform gallery: a
// screen made only of templates, in a window or headless.
#include "Foundation/Log/Log.h"
#include "Platform/Core/Engine.h"
#include "Platform/Headless/ScenePump.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/PointerDispatcher.h"
#include "Platform/Input/SdlInput.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Services/AppPaths.h"
#include "Platform/UI/UITypes.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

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

// The scenes the game can start with; each is "Scenes/<name>" in the resources.
const std::vector<std::string> kStartScenes = {"Gallery"};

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

// Drawing and input on one device, plugged into an engine's frame loop. Declared before the
// engine in Run so that the scenes (whose texts and pictures live on this renderer) go first.
struct Screen {
    Screen(std::unique_ptr<RenderDevice> d, const ResourceFolder& resources)
        : device(std::move(d)), renderer(*device, resources), pointers(renderer), input(pointers, keyboard, *device) {}

    std::unique_ptr<RenderDevice> device;
    UIRenderer renderer;
    PointerDispatcher pointers;
    Keyboard keyboard;
    SdlInput input;
};

int Run(const Options& options, const std::filesystem::path& resources) {
    TypeRegistry& types = TypeRegistry::Default();
    RegisterRenderTypes(types);
    RegisterUITypes(types);
    Velmora::Presentation::RegisterGalleryTypes(types);
    Text::SetCurrentLanguage(options.language);

    PixelSize size = ParsePixelSize(options.size);
    ResourceFolder folder(resources);
    Screen screen(options.headless ? RenderDevice::CreateHeadless(size)
                                   : RenderDevice::CreateWindow("Velmora", size, options.fullScreen),
                  folder);
    EngineOptions engineOptions;
    engineOptions.resources = resources;
    if (!options.dataDir.empty()) engineOptions.dataDirectory = options.dataDir;
    std::filesystem::path dataDirectory = engineOptions.dataDirectory;
    auto engine = options.headless ? Engine::CreateHeadless(engineOptions) : Engine::CreateWindowed(engineOptions);
    FrameLoop& loop = engine->Loop();
    loop.SetRenderer(&screen.renderer);
    loop.SetInputDispatcher(&screen.input);
    UITimeFeed uiTime(loop);
    loop.AddParticipant(uiTime);

    engine->Scenes().RegisterCompositionRoot("GallerySceneInstaller", [&screen](SceneContext& context) {
        for (GameObject* root : context.scene.RootObjects()) {
            if (auto* gallery = root->GetComponent<Velmora::Presentation::GalleryController>())
                gallery->ListenTo(screen.keyboard);
        }
    });
    engine->Scenes().SetSceneList({options.scene});
    auto loading = engine->Scenes().LoadFirstSceneAlone();

    auto frame = [&] {
        if (options.headless) {
            loop.Step();
            return;
        }
        double start = loop.Clock().Now();
        loop.RunFrame();
        loop.PumpUntil(start + loop.FramePeriod());
    };
    // A scene takes a couple of frames to load; a broken one is an error, not an empty window.
    while (!loading->IsDone() && !loop.QuitRequested()) frame();
    if (!loading->Error().empty()) throw std::runtime_error(loading->Error());

    int status = 0;
    bool once = options.headless || !options.screenshot.empty() || options.frames > 0;
    if (!once) {
        loop.Run();
    } else {
        int frames = options.frames > 0 ? options.frames : 2;
        for (int i = 0; i < frames && !loop.QuitRequested(); ++i) frame();
        std::filesystem::path file = options.screenshot;
        if (file.empty()) {
            EnsurePrivateDirectory(dataDirectory);
            std::filesystem::create_directories(dataDirectory / "screenshots");
            file = dataDirectory / "screenshots" / (options.scene + ".png");
        }
        screen.renderer.SaveScreenshot(file);
        std::cout << "Saved a screenshot of " << options.scene << " after " << frames << " frames: " << file.string()
                  << '\n';
    }
    loop.RemoveParticipant(uiTime);
    engine.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Velmora, a six-lane rhythm game. For now it shows the platform gallery: buttons, toggles,\n"
        "a slider, a scroll list and texts in three languages, every one from a template."};
    Options options;
    app.add_option("--size", options.size, "window (or picture) size WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", options.fullScreen, "full screen at the desktop's resolution");
    app.add_option("--data-dir", options.dataDir, "where saves and screenshots go (default: $XDG_DATA_HOME/velmora)");
    app.add_option("--resources", options.resources,
                   "the game's resources folder (default: $VELMORA_RESOURCES or the checkout's)");
    app.add_option("--language", options.language, "text language")
        ->check(CLI::IsMember({"English", "Japanese", "ChineseTraditional"}))
        ->capture_default_str();
    app.add_option("--scene", options.scene, "the scene to start with")
        ->check(CLI::IsMember(kStartScenes))
        ->capture_default_str();
    app.add_flag("--headless", options.headless,
                 "no window: run frames in memory and save a screenshot (screenshots/<scene>.png in the data directory "
                 "unless --screenshot)");
    app.add_option("--screenshot", options.screenshot, "save the last frame as this PNG, then quit");
    app.add_option("--frames", options.frames,
                   "frames to run before quitting (default 2 with --screenshot or --headless)")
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
        if (options.headless) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return Run(options, resources);
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
}
