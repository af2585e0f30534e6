#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/Inject/Container.h"
#include "Velmora.Domain/Score/PlayerScoreWindowSettings.h"

namespace Velmora::AppMain {

class IScoreWindowInitializer {
public:
    virtual ~IScoreWindowInitializer() = default;
    virtual void InitScoreWindow() = 0;
};

// The judgement windows: three settings assets (the game's, and two for development), of
// which `selected` is in force. With NoDebug bound it stays 0, so the game always plays with
// WindowSettings; another IDebug picks one of the others.
class GameSettingsInstaller final : public IScoreWindowInitializer {
public:
    // Answers the settings asset at an index.
    class ScoreWindowSettingsGetter {
    public:
        explicit ScoreWindowSettingsGetter(std::vector<PlayerScoreWindowSettings> playerScoreWindows)
            : playerScoreWindows(std::move(playerScoreWindows)) {}
        // Throws for an index that names no asset.
        const PlayerScoreWindowSettings& GetSettings(int id) const;

    private:
        std::vector<PlayerScoreWindowSettings> playerScoreWindows;
    };

    static constexpr const char* AssetPaths[3] = {"Settings/WindowSettings", "Settings/DebugDoubleLongWindowSettings",
                                                  "Settings/DebugThreeFrameWindowSettings"};

    // The three assets from a resources folder; an asset that is missing or broken is an error
    // naming its file. A folder without a "Settings" folder (a tool's fixture content) gets the
    // built-in windows, which are WindowSettings' values, for all three.
    static std::shared_ptr<GameSettingsInstaller> FromResources(const std::filesystem::path& resources);

    // Binds the getter, the note scorer, the windows in force (per request) and this object as
    // IScoreWindowInitializer, then runs InitScoreWindow.
    static void Install(Platform::Container& application, std::shared_ptr<GameSettingsInstaller> installer);

    void InitScoreWindow() override;
    int Selected() const { return selected; }

    PlayerScoreWindowSettings WindowSettings;
    PlayerScoreWindowSettings DebugDoubleLongWindowSettings;
    PlayerScoreWindowSettings DebugThreeFrameWindowSettings;

private:
    Platform::Container* container_ = nullptr;
    int selected = 0;
};

// Reads one "PlayerScoreWindowSettings" asset's JSON; `file` names it in errors.
PlayerScoreWindowSettings ParsePlayerScoreWindowSettings(std::string_view text, const std::string& file);

}  // namespace Velmora::AppMain
