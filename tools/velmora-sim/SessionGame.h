#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Inject/Container.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IUserExpHelper.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"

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

// The game's own composition over one data directory and one resources folder: the
// application's composition root and the play scene's, with recorders bound in place of the
// screens and of the analytics service.
class SessionGame {
public:
    SessionGame(const std::filesystem::path& dataDirectory, const std::filesystem::path& resources);

    // Opens the save: migrations, free grants and the current user.
    void CreateSession();
    // A new play scene: its own scope with a fresh music score use case, initialised on the
    // current chart.
    void NewMusicScore();

    Velmora::IPlaySessionUseCase& PlaySessions() { return *playSessionUseCase; }
    Velmora::IMusicScoreUseCase& MusicScore() { return *musicScore; }
    Velmora::IPlayResultUseCase& PlayResults() { return *playResultUseCase; }
    const Velmora::IPlaySessionRepository& PlaySessionRepository() const { return *playSessionRepository; }
    const Velmora::IMasterRepository& Master() const { return *master; }
    Velmora::IUserExpHelper& UserExp() { return *userExpHelper; }
    // The character select screens' choice and the stages owned, for simulated careers.
    Velmora::CharacterSelectUseCase& CharacterSelect() { return *characterSelectUseCase; }
    Velmora::IMusicStageRepository& Stages() { return *stages; }
    CallRecorder& Calls() { return *calls; }
    // The player owns this difficulty (the music select screen offers no other).
    bool OwnsStageVariant(std::int32_t mstMusicStageVariantId) const;
    EventRecorder& Events() { return *events; }

private:
    // The recorders first: the scopes that hand them out end before them.
    std::shared_ptr<EventRecorder> events = std::make_shared<EventRecorder>();
    std::shared_ptr<CallRecorder> calls = std::make_shared<CallRecorder>();
    Platform::Container application;
    std::shared_ptr<Velmora::IMasterRepository> master;
    std::shared_ptr<Velmora::IMusicStageRepository> stages;
    std::shared_ptr<Velmora::IPlaySessionRepository> playSessionRepository;
    std::shared_ptr<Velmora::IUserExpHelper> userExpHelper;
    std::shared_ptr<Velmora::ISessionUseCase> sessionUseCase;
    std::shared_ptr<Velmora::IPlaySessionUseCase> playSessionUseCase;
    std::shared_ptr<Velmora::IPlayResultUseCase> playResultUseCase;
    std::shared_ptr<Velmora::CharacterSelectUseCase> characterSelectUseCase;
    std::unique_ptr<Platform::Container> playScene;  // ends before the application scope
    std::shared_ptr<Velmora::IMusicScoreUseCase> musicScore;
    Foundation::Subscription gameOver;  // last: goes before the use case it listens to
};

}  // namespace VelmoraSim
