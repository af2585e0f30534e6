/*
 * Reads the judgement windows from JSON assets and binds them for the code that scores notes. Each
 * file becomes text, then JSON, then a settings value, and the three values land in one installer
 * object that the factories share. A request for PlayerScoreWindowSettings goes through the getter
 * at the installer's current index, so InitScoreWindow decides what later requests receive.
 */
#include "Velmora.AppMain/Composition/GameSettingsInstaller.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Platform/Services/JsonText.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/IDebug.h"

namespace Velmora::AppMain {

using Platform::Container;

namespace {

// Fields the object leaves out keep PlayerScoreWindow's defaults, while an unknown name is an
// error, so a misspelt field is not silently ignored. `where` is the path shown in messages: a
// GoodTime of -1 gives "Settings/WindowSettings.json: SingleNoteWindow.GoodTime: expected a number
// of seconds, 0 or more".
PlayerScoreWindow ParseWindow(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + ": expected an object");
    PlayerScoreWindow window;
    for (const auto& [key, value] : object.items()) {
        if (key == "Tag") {
            if (!value.is_string()) throw std::runtime_error(where + ".Tag: expected a text");
            window.Tag = value.get<std::string>();
            continue;
        }
        float* field = key == "BadTime"       ? &window.BadTime
                       : key == "GoodTime"    ? &window.GoodTime
                       : key == "GreatTime"   ? &window.GreatTime
                       : key == "PerfectTime" ? &window.PerfectTime
                                              : nullptr;
        if (field == nullptr) throw std::runtime_error(where + ": unknown field \"" + key + "\"");
        // The type is tested first, because get<double>() on a text would throw the JSON library's
        // own error, without the field's path.
        if (!value.is_number() || value.get<double>() < 0.0) {
            throw std::runtime_error(where + "." + key + ": expected a number of seconds, 0 or more");
        }
        *field = value.get<float>();
    }
    return window;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("not found : " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PlayerScoreWindowSettings ParsePlayerScoreWindowSettings(std::string_view text, const std::string& file) {
    nlohmann::json asset;
    try {
        asset = Platform::ParseJsonText(text);
    } catch (const nlohmann::json::exception& error) {
        // The library's exception does not know which file the text came from, so it is rethrown
        // with the name in front.
        throw std::runtime_error(file + ": not valid JSON: " + error.what());
    }
    // is_object() comes first because value() throws for an array or a plain value.
    if (!asset.is_object() || asset.value("type", "") != "PlayerScoreWindowSettings") {
        throw std::runtime_error(file + ": expected {\"type\": \"PlayerScoreWindowSettings\", ...}");
    }
    // A window the asset leaves out keeps the values it is constructed with here.
    PlayerScoreWindowSettings settings;
    for (const auto& [key, value] : asset.items()) {
        // Checked above; without this skip it would be refused below as an unknown field.
        if (key == "type") continue;
        PlayerScoreWindow* window = key == "SingleNoteWindow"  ? &settings.SingleNoteWindow
                                    : key == "LongNoteWindow"  ? &settings.LongNoteWindow
                                    : key == "FlickNoteWindow" ? &settings.FlickNoteWindow
                                                               : nullptr;
        if (window == nullptr) throw std::runtime_error(file + ": unknown field \"" + key + "\"");
        *window = ParseWindow(value, file + ": " + key);
    }
    return settings;
}

// The reference points into the getter's own vector and is valid only as long as the getter. With
// the three settings that Install passes, 0 to 2 are answered, while -1 and 3 throw.
const PlayerScoreWindowSettings& GameSettingsInstaller::ScoreWindowSettingsGetter::GetSettings(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= playerScoreWindows.size()) {
        throw std::out_of_range("no judgement window settings at index " + std::to_string(id));
    }
    return playerScoreWindows[static_cast<std::size_t>(id)];
}

std::shared_ptr<GameSettingsInstaller> GameSettingsInstaller::FromResources(const std::filesystem::path& resources) {
    auto installer = std::make_shared<GameSettingsInstaller>();
    if (!std::filesystem::is_directory(resources / "Settings")) return installer;
    // In the order of AssetPaths: index 1 reads Settings/DebugDoubleLongWindowSettings.json into
    // DebugDoubleLongWindowSettings. Install lists the three in this order again, which is what
    // gives `selected` its meaning, so a change to one list has to be made in all of them.
    PlayerScoreWindowSettings* targets[3] = {&installer->WindowSettings, &installer->DebugDoubleLongWindowSettings,
                                             &installer->DebugThreeFrameWindowSettings};
    for (int i = 0; i < 3; ++i) {
        const std::string file = std::string(AssetPaths[i]) + ".json";
        *targets[i] = ParsePlayerScoreWindowSettings(ReadFile(resources / file), file);
    }
    return installer;
}

void GameSettingsInstaller::Install(Container& application, std::shared_ptr<GameSettingsInstaller> installer) {
    // Not owned: the container holds the installer through the bindings below, and has to be alive
    // whenever InitScoreWindow runs.
    installer->container_ = &application;
    // The getter copies the three settings when it is made; changing the installer's public fields
    // after that no longer reaches it.
    application.Bind<ScoreWindowSettingsGetter>().AsSelf().FromFactory([installer](Container&) {
        return std::make_shared<ScoreWindowSettingsGetter>(
            std::vector<PlayerScoreWindowSettings>{installer->WindowSettings, installer->DebugDoubleLongWindowSettings,
                                                   installer->DebugThreeFrameWindowSettings});
    });
    application.Bind<Data::UniformNoteScorer>().As<INoteScorer>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<Data::UniformNoteScorer>(*c.Resolve<PlayerScoreWindowSettings>());
    });
    // Per request, so that nobody shares a copy it could change.
    application.Bind<PlayerScoreWindowSettings>().AsSelf().AsTransient().FromFactory([installer](Container& c) {
        // `selected` is read on each request through the shared installer: 0 gives a copy of
        // WindowSettings, 2 a copy of DebugThreeFrameWindowSettings. Copies handed out earlier do
        // not change.
        return std::make_shared<PlayerScoreWindowSettings>(
            c.Resolve<ScoreWindowSettingsGetter>()->GetSettings(installer->selected));
    });
    application.Bind<GameSettingsInstaller>().As<IScoreWindowInitializer>().FromInstance(installer);
    installer->InitScoreWindow();
}

void GameSettingsInstaller::InitScoreWindow() {
    if (container_ == nullptr) return;
    // The index is taken as it comes; one outside the three assets shows up as GetSettings'
    // exception at the next request for the windows.
    if (auto debug = container_->TryResolve<IDebug>()) selected = debug->ScoreWindowToUse();
}

void InstallGameSettings(Container& application, const ApplicationOptions& options) {
    // Bound before Install, which ends by asking the container for IDebug.
    application.Bind<NoDebug>().As<IDebug>();
    GameSettingsInstaller::Install(application, GameSettingsInstaller::FromResources(options.resources));
}

}  // namespace Velmora::AppMain
