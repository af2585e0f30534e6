// The game executable: its options, and the choice of a window or headless. It starts at the
// boot scene, which composes the application and goes to the title; --gallery opens the
// platform gallery instead (a screen made only of templates).
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Core/ApplicationRunner.h"
#include "Platform/Core/Display.h"
#include "Platform/Core/Engine.h"
#include "Platform/Driver/InputInjector.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Services/AppPaths.h"
#include "Platform/Services/CommandLine.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.AppMain/Application/StartupReport.h"
#include "Velmora.AppMain/Application/StoredWindow.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Scenes/GameTypes.h"
#include "Velmora.AppMain/Scenes/PlaySceneInputs.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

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
    bool noVsync = false;
    std::string dataDir;
    std::string resources;
    std::string language;
    bool gallery = false;
    std::string scene;  // a gallery page; implies the gallery
    bool headless = false;
    std::string screenshot;
    int frames = 0;
    std::string drive;
    bool autoplay = false;
};

// The gallery's pages that --scene opens; each is "Scenes/<name>" in the resources.
const std::vector<std::string> kStartScenes = {
    "Gallery",       "Gallery3D",          "GalleryCollection",  "GalleryPresentation",
    "GalleryAlerts", "GalleryPreferences", "GalleryAchievement", "PlayPreview"};

// Headless, the title is reached after the boot scene's two frames, the title's two and its
// 0.3 s fade-in; a screenshot is taken once it is fully shown.
constexpr int kHeadlessFrames = 40;

// What the game adds to the engine before its first scene: its component types, every scene's
// installer and, through the boot scene's, the application's composition; the same
// composition the simulator and the end-to-end tests run.
void InstallGame(Engine& engine, const Options& options, const std::filesystem::path& resources,
                 const Velmora::AppMain::ShellInputs& shell) {
    TypeRegistry& types = TypeRegistry::Default();
    RegisterRenderTypes(types);
    RegisterRender3DTypes(types);
    RegisterUITypes(types);
    RegisterAnimationTypes(types);
    UIKit::RegisterUIKitTypes(types);
    Velmora::Presentation::RegisterGalleryTypes(types);
    Velmora::AppMain::RegisterGameTypes(types);
    // The gallery has no preferences to read its language from: English unless told.
    const std::string language = options.language.empty() && options.gallery ? "English" : options.language;
    if (!language.empty()) {
        Text::SetCurrentLanguage(language);
        engine.Localization().SetLanguage(language);
    }

    if (options.gallery) {
        // The gallery needs no save: the application lives in the engine's scope, as it always has.
        Velmora::AppMain::ApplicationOptions application = shell.application;
        application.resources = resources;
        Velmora::AppMain::InstallApplication(engine.ApplicationScope(), application);
    }
    // No scene of this build plays a stage yet; the play screen binds its presenters here.
    Velmora::AppMain::PlayPresenterInstaller noPlayScreen = [](Container&) {
        throw std::logic_error("this build has no play screen");
    };
    Velmora::AppMain::RegisterSceneInstallers(engine.Scenes(),
                                              {engine.Keys(), noPlayScreen, options.gallery ? nullptr : &shell});
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora, a six-lane rhythm game. Starts at the title; Esc is the back key."};
    Options options;
    app.add_option("--size", options.size, "window (or picture) size WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", options.fullScreen, "full screen at the desktop's resolution");
    app.add_flag("--no-vsync", options.noVsync,
                 "present frames as soon as they are drawn, not at the display's refresh");
    app.add_option("--data-dir", options.dataDir,
                   "where the save, the preferences, the analytics log and screenshots go "
                   "(default: $XDG_DATA_HOME/velmora and $XDG_CONFIG_HOME/velmora)")
        ->check(Platform::NonEmptyPath());
    app.add_option("--resources", options.resources,
                   "the game's resources folder (default: $VELMORA_RESOURCES or the checkout's)");
    app.add_option("--language", options.language,
                   "text language for this run (default: the player's choice, else the system's)")
        ->check(CLI::IsMember({"English", "Japanese", "ChineseTraditional"}));
    app.add_flag("--gallery", options.gallery, "open the platform gallery instead of the game");
    app.add_option("--scene", options.scene, "open this page of the gallery")->check(CLI::IsMember(kStartScenes));
    app.add_flag("--headless", options.headless,
                 "no window: run frames in memory and save a screenshot (screenshots/Title.png, or Gallery.png "
                 "with --gallery, in the data directory unless --screenshot)");
    app.add_option("--screenshot", options.screenshot, "save the last frame as this PNG, then quit");
    app.add_option("--frames", options.frames,
                   "frames to run before quitting (default " + std::to_string(kHeadlessFrames) +
                       " with --screenshot or --headless)")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--drive", options.drive,
                   "run the steps of this script (JSON lines, see src/Platform/Driver/DriveScript.h) and quit; "
                   "one JSON line per step on standard output, a non-zero exit at a failing step")
        ->check(CLI::ExistingFile &
                CLI::Validator(
                    [](const std::string& file) { return std::ifstream(file) ? std::string() : "cannot read " + file; },
                    "SCRIPT"));
    app.add_flag("--autoplay", options.autoplay,
                 "a simulated player plays every stage through the game's own input (touches on the lanes)");
    CLI11_PARSE(app, argc, argv);
    if (!options.scene.empty()) options.gallery = true;

    Velmora::AppMain::StartupReport report;
    try {
        LaunchOptions launch;
        launch.engine.resources =
            options.resources.empty() ? ResourceFolder::DefaultRoot() : std::filesystem::path(options.resources);
        if (!std::filesystem::is_directory(launch.engine.resources)) {
            throw std::runtime_error("no resources folder at " + launch.engine.resources.string());
        }
        launch.engine.dataDirectory = options.dataDir;
        launch.engine.urlSchemes = {"quillmoor"};
        launch.engine.size = ParsePixelSize(options.size);
        launch.engine.fullScreen = options.fullScreen;
        launch.engine.vsync = !options.noVsync;
        launch.startScene = options.gallery ? (options.scene.empty() ? "Gallery" : options.scene) : "Boot";
        launch.screenshot = options.screenshot;
        launch.headless = options.headless;
        launch.driveScript = options.drive;
        if (!launch.headless) {
            if (auto why = MissingDisplay()) {
                std::cerr << "No display available (" << *why << "); running headless instead.\n";
                launch.headless = true;
            }
        }
        if (!launch.headless && app.count("--size") == 0 && !options.fullScreen) {
            // The window as the player set it on the preferences screen.
            const auto stored = Velmora::AppMain::ReadStoredWindow(options.dataDir);
            launch.engine.size = stored.size;
            launch.engine.fullScreen = stored.fullScreen;
        }
        // A drive script decides itself when the run ends and what it pictures.
        const bool once = (launch.headless || !options.screenshot.empty()) && options.drive.empty();
        launch.frames = options.frames > 0 ? options.frames : (once ? kHeadlessFrames : 0);
        if (launch.headless && launch.screenshot.empty() && !options.gallery && options.drive.empty()) {
            // Named after what it shows: the title, not the boot scene behind it.
            const std::filesystem::path data =
                options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
            EnsurePrivateDirectory(data);
            std::filesystem::create_directories(data / "screenshots");
            launch.screenshot = data / "screenshots" / "Title.png";
        }

        Velmora::AppMain::ShellInputs shell;
        shell.application.dataDirectory = options.dataDir;
        shell.application.preferencesDirectory = options.dataDir;
        shell.application.resources = launch.engine.resources;
        if (!options.language.empty()) {
            shell.overrides = [language = options.language](Container& application) {
                Velmora::AppMain::UseLanguageForThisRun(application, language);
            };
        }
        shell.audio.soundDevice = !launch.headless;
        shell.report = &report;
        const int status = RunApplication(launch, [&](Engine& engine) {
            // The play's input sources: SDL's controllers, and the simulated player's way in.
            Velmora::AppMain::PlaySceneInputs inputs;
            inputs.controllers = &engine.GetDisplay().Sdl();
            if (options.autoplay) {
                inputs.autoplay.input = std::make_shared<InputInjector>(engine);
            }
            shell.overrides = [inputs, language = shell.overrides](Container& application) {
                if (language) language(application);
                application.BindInstance(std::make_shared<Velmora::AppMain::PlaySceneInputs>(inputs)).AsSelf();
            };
            InstallGame(engine, options, launch.engine.resources, shell);
        });
        // With no window nobody can read the alert: the cause is the program's answer.
        if (launch.headless && report.failure) {
            std::cerr << "velmora: could not start: " << *report.failure << '\n';
            return 1;
        }
        return status;
    } catch (const std::exception& error) {
        std::cerr << "velmora: " << error.what() << '\n';
        return 1;
    }
}
