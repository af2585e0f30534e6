/*
 * Builds the game's own object graph without screens and records what it would have shown or
 * logged. The constructor composes the application scope and swaps in the event recorder;
 * NewMusicScore builds a child scope for each play with the call recorder as its outputs. Callers
 * open the save with CreateSession, create a play through PlaySessions, and then call
 * NewMusicScore, before which MusicScore has nothing to refer to. The recorders collect until Take
 * is called, which hands over the list and starts an empty one.
 */
#include "SessionGame.h"

#include <string>
#include <utility>
#include <vector>

#include "Platform/Services/AppPaths.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"

namespace VelmoraSim {

using nlohmann::ordered_json;

// A moved-from JSON value is null, so the list is set to an array again; otherwise a second Take
// with no calls in between would give null and not []. The game over counter is left alone, so
// SawGameOver outlasts the list.
ordered_json CallRecorder::Take() {
    auto taken = std::move(calls);
    calls = ordered_json::array();
    return taken;
}

namespace {

using Params = std::vector<ordered_json>;

// Built explicitly as an array, so the pair stays ["score",900] whatever its value is.
ordered_json Param(const char* name, ordered_json value) {
    return ordered_json::array({name, std::move(value)});
}

// The pairs are pushed one by one because a braced list of name and value pairs would turn into an
// object. Without parameters the list stays [].
ordered_json Event(const char* name, const Params& params) {
    ordered_json list = ordered_json::array();
    for (const auto& param : params) {
        list.push_back(param);
    }
    return ordered_json{{"event", name}, {"params", std::move(list)}};
}

}  // namespace

void EventRecorder::LogTapQMBanner() {
    // No banner in the simulator; the language is not known here.
    events.push_back(Event("click_qm_banner", {}));
}

// Ids and the retry flag are recorded as text: variant 12 becomes "12" and true becomes "True".
void EventRecorder::LogPlayStage(std::int32_t variant, std::int32_t character, bool isRetry) {
    events.push_back(Event("play_stage", {Param("mst_music_stage_variant_id", std::to_string(variant)),
                                          Param("mst_character_variant_id", std::to_string(character)),
                                          Param("is_retry", isRetry ? "True" : "False")}));
}

// Only the id is text here; score, rank and combo stay numbers, as in ["score",900].
void EventRecorder::LogClearStage(std::int32_t variant, std::int32_t score, std::int32_t scoreRank,
                                  std::int32_t maxCombo) {
    events.push_back(
        Event("clear_stage", {Param("mst_music_stage_variant_id", std::to_string(variant)), Param("score", score),
                              Param("scoreRank", scoreRank), Param("maxCombo", maxCombo)}));
}

void EventRecorder::LogUnlockCharacterVariant(std::int32_t id) {
    events.push_back(Event("unlock_character_variant", {Param("mst_character_variant_id", std::to_string(id))}));
}

void EventRecorder::LogUnlockMusicStage(std::int32_t id) {
    events.push_back(Event("unlock_music_stage", {Param("mst_music_stage_id", std::to_string(id))}));
}

ordered_json EventRecorder::Take() {
    auto taken = std::move(events);
    events = ordered_json::array();
    return taken;
}

SessionGame::SessionGame(const std::filesystem::path& dataDirectory, const std::filesystem::path& resources) {
    Velmora::AppMain::ApplicationOptions options;
    // An empty path selects the platform's default data directory.
    options.dataDirectory = dataDirectory.empty() ? Platform::DefaultDataDirectory() : dataDirectory;
    // Preferences move with the data directory; the device language is not consulted, so a
    // simulation answers alike on every machine.
    options.preferencesDirectory = options.dataDirectory;
    options.resources = resources;
    options.deviceLanguage = [] { return Platform::SystemLanguage::English; };
    Velmora::AppMain::InstallApplication(application, options);
    // The events go into the answers, not into the data directory's analytics log.
    application.Unbind<Velmora::IAnalytics>();
    // The recorder replaces the installed service before Initialize and before the use cases below
    // are resolved, so that they are given the recorder.
    application.BindInstance(events).As<Velmora::IAnalytics>();
    application.Initialize();
    Velmora::AppMain::LoadMasterData(application);

    master = application.Resolve<Velmora::IMasterRepository>();
    stages = application.Resolve<Velmora::IMusicStageRepository>();
    playSessionRepository = application.Resolve<Velmora::IPlaySessionRepository>();
    userExpHelper = application.Resolve<Velmora::IUserExpHelper>();
    sessionUseCase = application.Resolve<Velmora::ISessionUseCase>();
    playSessionUseCase = application.Resolve<Velmora::IPlaySessionUseCase>();
    playResultUseCase = application.Resolve<Velmora::IPlayResultUseCase>();
    characterSelectUseCase = application.Resolve<Velmora::CharacterSelectUseCase>();
}

void SessionGame::CreateSession() {
    sessionUseCase->CreateSession();
}

// Replaces the previous play's scene, if there is one. The old parts go in the order of their
// dependence: the subscription, the use case it listens to, then the scope that made the use case.
void SessionGame::NewMusicScore() {
    gameOver.Dispose();
    // A game over belongs to its play: the next play starts without one.
    calls->gameOvers = 0;
    musicScore.reset();
    // Ended explicitly before the next scope is created; assignment alone would create the new one
    // while the old one still lived.
    playScene.reset();
    playScene = application.CreateChild();
    // One object serves all these interfaces, so calls of different kinds land in a single list in
    // the order they were made.
    Velmora::AppMain::InstallPlayScene(*playScene, [this](Platform::Container& scene) {
        scene.BindInstance(calls)
            .As<Velmora::IComboOutput, Velmora::IFeverOutput, Velmora::ISkillPresenter,
                Velmora::INoteResultPresenter>();
    });
    playScene->Initialize();
    musicScore = playScene->Resolve<Velmora::IMusicScoreUseCase>();
    // Subscribed before Init, so a game over raised from initialisation onwards is counted.
    gameOver = musicScore->GameOverEventAsObservable().Subscribe([this](const Foundation::Unit&) {
        // The counter is kept beside the recorded call because Take removes the call, and the game
        // over must stay known after that.
        ++calls->gameOvers;
        calls->GameOver();
    });
    musicScore->Init();
}

// Searches the stage variants the repository lists for the player. An unknown id gives false just
// like a locked one, so a caller that must tell them apart has to check the master data too.
bool SessionGame::OwnsStageVariant(std::int32_t mstMusicStageVariantId) const {
    for (const auto& variant : stages->GetStageVariants()) {
        if (variant->MstMusicStageVariantId() == mstMusicStageVariantId) {
            return true;
        }
    }
    return false;
}

}  // namespace VelmoraSim
