#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Repositories/CharacterRepository.h"
#include "Velmora.Data/Repositories/MusicStageRepository.h"
#include "Velmora.Data/Repositories/PlaySessionRepository.h"
#include "Velmora.Data/Repositories/UserRepository.h"
#include "Velmora.Data/Score/ScoreRepository.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/UseCases/MusicScore/MusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"
#include "Velmora.Domain/UseCases/Session/SessionUseCase.h"

namespace VelmoraSim {

// One recording object for each output kind of the play scene: every call, in order, as
// ["UpdateComboCount",n], ["DisplayNoteResult",r], ["SkillActivate",lane],
// ["TriggerFeverChance",b], ["TriggerFever",b] and ["GameOver"].
class CallRecorder final : public Velmora::IComboOutput,
                           public Velmora::IFeverOutput,
                           public Velmora::ISkillPresenter,
                           public Velmora::INoteResultPresenter {
public:
    void UpdateComboCount(int count) override { Add({"UpdateComboCount", count}); }
    void TriggerFeverChance(bool active) override { Add({"TriggerFeverChance", active}); }
    void TriggerFever(bool active) override { Add({"TriggerFever", active}); }
    void SkillActivate(const Velmora::SkillEvent& skillEvent) override { Add({"SkillActivate", skillEvent.LaneIndex}); }
    void DisplayNoteResult(Velmora::NoteResult noteResult) override {
        Add({"DisplayNoteResult", static_cast<int>(noteResult)});
    }
    void GameOver() { Add({"GameOver"}); }

    nlohmann::ordered_json Take();
    bool SawGameOver() const { return gameOvers > 0; }

private:
    // Always an array, never read as an object of pairs.
    void Add(std::initializer_list<nlohmann::ordered_json> call) {
        auto entry = nlohmann::ordered_json::array();
        for (const auto& value : call) {
            entry.push_back(value);
        }
        calls.push_back(std::move(entry));
    }

    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    int gameOvers = 0;
    friend class SessionGame;
};

// The events the game would send, kept as {"event":NAME,"params":[[NAME,VALUE],…]} for the
// answers instead of being recorded in the data directory.
class EventRecorder final : public Velmora::IAnalytics {
public:
    void LogTapQMBanner() override;
    void LogPlayStage(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId, bool isRetry) override;
    void LogClearStage(std::int32_t mstMusicStageVariantId, std::int32_t score, std::int32_t scoreRank,
                       std::int32_t maxCombo) override;
    void LogUnlockCharacterVariant(std::int32_t mstCharacterVariantId) override;
    void LogUnlockMusicStage(std::int32_t mstMusicStageId) override;

    nlohmann::ordered_json Take();

private:
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
};

// The game's own objects over one data directory and one resources folder, composed as the
// application and the play scene compose them, with recording outputs in place of the screens.
class SessionGame {
public:
    SessionGame(const std::filesystem::path& dataDirectory, const std::filesystem::path& resources);

    // Opens the save: migrations, free grants and the current user.
    void CreateSession();
    // A new play scene: a fresh music score use case, initialised on the current chart.
    void NewMusicScore();

    Velmora::PlaySessionUseCase& PlaySessions() { return *playSessionUseCase; }
    Velmora::MusicScoreUseCase& MusicScore() { return *musicScore; }
    Velmora::PlayResultUseCase& PlayResults() { return *playResultUseCase; }
    const Velmora::IPlaySessionRepository& PlaySessionRepository() const { return *playSessionRepository; }
    const Velmora::IMasterRepository& Master() const { return *master; }
    Velmora::IUserExpHelper& UserExp() { return *userExpHelper; }
    CallRecorder& Calls() { return calls; }
    // The player owns this difficulty (the music select screen offers no other).
    bool OwnsStageVariant(std::int32_t mstMusicStageVariantId) const;
    EventRecorder& Events() { return *events; }

private:
    std::shared_ptr<Velmora::Data::MasterDataStore> master;
    std::shared_ptr<Velmora::Data::FileDataStore> store;
    std::shared_ptr<Velmora::Data::UserRepository> users;
    std::shared_ptr<Velmora::Data::CharacterRepository> characters;
    std::shared_ptr<Velmora::Data::MusicStageRepository> stages;
    std::shared_ptr<Velmora::Data::PlaySessionRepository> playSessionRepository;
    std::shared_ptr<Velmora::Data::ScoreRepository> scores;
    std::shared_ptr<Velmora::IPreferenceRepository> preferences;
    std::shared_ptr<Velmora::UserExpHelper> userExpHelper;
    std::shared_ptr<EventRecorder> events;
    std::unique_ptr<Velmora::SessionUseCase> sessionUseCase;
    std::unique_ptr<Velmora::PlaySessionUseCase> playSessionUseCase;
    std::unique_ptr<Velmora::PlayResultUseCase> playResultUseCase;
    CallRecorder calls;
    std::unique_ptr<Velmora::MusicScoreUseCase> musicScore;
    Foundation::Subscription gameOver;  // last: goes before the use case it listens to
};

}  // namespace VelmoraSim
