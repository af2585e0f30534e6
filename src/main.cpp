// The game executable: its options, and the choice of a window or headless. Until the game's
// own scenes exist it shows the platform gallery: a screen made only of templates.
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Core/ApplicationRunner.h"
#include "Platform/Core/Display.h"
#include "Platform/Core/Engine.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Services/CommandLine.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "Velmora.Presentation/Gallery/PresentationPage.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <string>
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
    std::string drive;
};

// The scenes the game can start with; each is "Scenes/<name>" in the resources.
const std::vector<std::string> kStartScenes = {"Gallery", "Gallery3D", "GalleryCollection", "GalleryPresentation",
                                               "GalleryAlerts"};

// What the game adds to the engine before its first scene: its component types, the
// application's composition in the engine's application scope and every scene's installer,
// the same composition the simulator and the end-to-end tests run.
void InstallGame(Engine& engine, const Options& options, const std::filesystem::path& resources) {
    TypeRegistry& types = TypeRegistry::Default();
    RegisterRenderTypes(types);
    RegisterRender3DTypes(types);
    RegisterUITypes(types);
    RegisterAnimationTypes(types);
    UIKit::RegisterUIKitTypes(types);
    Velmora::Presentation::RegisterGalleryTypes(types);
    Text::SetCurrentLanguage(options.language);
    engine.Localization().SetLanguage(options.language);

    Velmora::AppMain::ApplicationOptions application;
    application.dataDirectory = options.dataDir;
    application.preferencesDirectory = options.dataDir;
    application.resources = resources;
    Velmora::AppMain::InstallApplication(engine.ApplicationScope(), application);
    // No scene of this build plays a stage yet; the play screen binds its presenters here.
    Velmora::AppMain::PlayPresenterInstaller noPlayScreen = [](Container&) {
        throw std::logic_error("this build has no play screen");
    };
    Velmora::AppMain::RegisterSceneInstallers(engine.Scenes(), {engine.Keys(), noPlayScreen});
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Velmora, a six-lane rhythm game. For now it shows the platform gallery: buttons, toggles,\n"
        "a slider, a scroll list and texts in three languages, every one from a template."};
    Options options;
    app.add_option("--size", options.size, "window (or picture) size WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", options.fullScreen, "full screen at the desktop's resolution");
    app.add_option("--data-dir", options.dataDir, "where saves and screenshots go (default: $XDG_DATA_HOME/velmora)")
        ->check(Platform::NonEmptyPath());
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
    app.add_option("--drive", options.drive,
                   "run the steps of this script (JSON lines, see src/Platform/Driver/DriveScript.h) and quit; "
                   "one JSON line per step on standard output, a non-zero exit at a failing step")
        ->check(CLI::ExistingFile &
                CLI::Validator(
                    [](const std::string& file) { return std::ifstream(file) ? std::string() : "cannot read " + file; },
                    "SCRIPT"));
    CLI11_PARSE(app, argc, argv);

    try {
        LaunchOptions launch;
        launch.engine.resources =
            options.resources.empty() ? ResourceFolder::DefaultRoot() : std::filesystem::path(options.resources);
        if (!std::filesystem::is_directory(launch.engine.resources)) {
            throw std::runtime_error("no resources folder at " + launch.engine.resources.string());
        }
        launch.engine.dataDirectory = options.dataDir;
        launch.engine.size = ParsePixelSize(options.size);
        launch.engine.fullScreen = options.fullScreen;
        launch.startScene = options.scene;
        launch.frames = options.frames;
        launch.screenshot = options.screenshot;
        launch.headless = options.headless;
        launch.driveScript = options.drive;
        if (!launch.headless) {
            if (auto why = MissingDisplay()) {
                std::cerr << "No display available (" << *why << "); running headless instead.\n";
                launch.headless = true;
            }
        }
        return RunApplication(launch, [&](Engine& engine) { InstallGame(engine, options, launch.engine.resources); });
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
}
