#include "SessionGame.h"

#include <string>
#include <utility>
#include <vector>

#include "Foundation/Log/Log.h"

#include "Platform/Services/PreferenceStore.h"
#include "Velmora.Data/Repositories/PreferenceRepository.h"
#include "Velmora.Data/Repositories/ReleaseNoteRepository.h"
#include "Velmora.Data/Repositories/SessionRepository.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/UseCases/Language/LanguageUseCase.h"

namespace VelmoraSim {

using nlohmann::ordered_json;

ordered_json CallRecorder::Take() {
    auto taken = std::move(calls);
    calls = ordered_json::array();
    return taken;
}

namespace {

using Params = std::vector<ordered_json>;

ordered_json Param(const char* name, ordered_json value) {
    return ordered_json::array({name, std::move(value)});
}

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

void EventRecorder::LogPlayStage(std::int32_t variant, std::int32_t character, bool isRetry) {
    events.push_back(Event("play_stage", {Param("mst_music_stage_variant_id", std::to_string(variant)),
                                          Param("mst_character_variant_id", std::to_string(character)),
                                          Param("is_retry", isRetry ? "True" : "False")}));
}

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
    const Platform::ResourceFolder folder(resources);
    // Preferences move with the data directory; the device language is not consulted, so a
    // simulation answers alike on every machine.
    preferences = std::make_shared<Velmora::Data::PreferenceRepository>(
        std::make_shared<Platform::PreferenceStore>(dataDirectory), [] { return Platform::SystemLanguage::English; });
    master = std::make_shared<Velmora::Data::MasterDataStore>(folder);
    master->LoadWithLanguage(preferences->Language());

    store = std::make_shared<Velmora::Data::FileDataStore>(dataDirectory);
    users = std::make_shared<Velmora::Data::UserRepository>(store, store);
    characters = std::make_shared<Velmora::Data::CharacterRepository>(store, store, master);
    stages = std::make_shared<Velmora::Data::MusicStageRepository>(store, store, master);
    playSessionRepository = std::make_shared<Velmora::Data::PlaySessionRepository>(master);
    scores = std::make_shared<Velmora::Data::ScoreRepository>(Velmora::Data::ScoreDataStore(folder),
                                                              Velmora::Data::MusicScoreTranslator());
    userExpHelper = std::make_shared<Velmora::UserExpHelper>(master, stages);
    events = std::make_shared<EventRecorder>();

    auto releaseNotes = std::make_shared<Velmora::Data::ReleaseNoteRepository>(
        folder, std::make_shared<Velmora::LanguageUseCase>(preferences));
    sessionUseCase = std::make_unique<Velmora::SessionUseCase>(
        std::make_shared<Velmora::Data::SessionRepository>(store), users,
        std::make_shared<Velmora::MigrationInjector>(
            Velmora::MigrationCollaborators{master, users, characters, stages, releaseNotes}));

    Velmora::PlaySessionUseCase::Collaborators c;
    c.playSessionRepository = playSessionRepository;
    c.masterRepository = master;
    c.userRepository = users;
    c.scoreRepository = scores;
    c.characterRepository = characters;
    c.musicStageRepository = stages;
    c.userExpHelper = userExpHelper;
    c.analytics = events;
    c.warningLog = [](std::string_view text) { Foundation::Log::Warning(text); };
    playSessionUseCase = std::make_unique<Velmora::PlaySessionUseCase>(std::move(c));
    playResultUseCase = std::make_unique<Velmora::PlayResultUseCase>(master, playSessionRepository, characters, users);
}

void SessionGame::CreateSession() {
    sessionUseCase->CreateSession();
}

void SessionGame::NewMusicScore() {
    gameOver.Dispose();
    Velmora::MusicScoreUseCase::Outputs outputs;
    outputs.feverOutputs = {&calls};
    outputs.comboOutputs = {&calls};
    outputs.skillPresenter = &calls;
    outputs.noteResultPresenter = &calls;
    musicScore = std::make_unique<Velmora::MusicScoreUseCase>(master, scores, playSessionRepository, preferences,
                                                              std::make_shared<Velmora::Data::UniformNoteScorer>(),
                                                              std::move(outputs));
    gameOver = musicScore->GameOverEventAsObservable().Subscribe([this](const Foundation::Unit&) {
        ++calls.gameOvers;
        calls.GameOver();
    });
    musicScore->Init();
}

bool SessionGame::OwnsStageVariant(std::int32_t mstMusicStageVariantId) const {
    for (const auto& variant : stages->GetStageVariants()) {
        if (variant->MstMusicStageVariantId() == mstMusicStageVariantId) {
            return true;
        }
    }
    return false;
}

}  // namespace VelmoraSim
