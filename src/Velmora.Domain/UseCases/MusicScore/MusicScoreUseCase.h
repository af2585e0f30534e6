/*
 * Declares the implementation that ties a score runner to the current play session and the scene's
 * outputs. The chart and the session are owned by their repositories and looked up when needed,
 * while the runner, its result buffer and the game-over stream belong to this object. Public calls
 * either read master data and preferences, feed input to the runner, or advance the play through
 * Tick.
 */
#pragma once

#include <memory>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/Score/INoteScorer.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Domain/Score/ScoreRunner.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"

namespace Velmora {

// One per play scene; a retry reloads the scene, so every play gets a fresh use case and runner.
// The outputs are the scene's own objects and live as long as the scene, hence plain pointers.
class MusicScoreUseCase final : public IMusicScoreUseCase {
public:
    // The pointers in the two lists are called without a check, so they must not be null. The two
    // single presenters are optional: null simply skips their calls.
    struct Outputs {
        std::vector<IFeverOutput*> feverOutputs;
        std::vector<IComboOutput*> comboOutputs;
        ISkillPresenter* skillPresenter = nullptr;
        INoteResultPresenter* noteResultPresenter = nullptr;
    };

    MusicScoreUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                      std::shared_ptr<IScoreRepository> scoreRepository,
                      std::shared_ptr<IPlaySessionRepository> playSessionRepository,
                      std::shared_ptr<const IPreferenceRepository> preference,
                      std::shared_ptr<const INoteScorer> noteScorer, Outputs outputs);

    // Call before the first Tick, and again if another chart should be played; a change of the
    // repository's current score does not reach the runner by itself. Throws when no chart is
    // loaded.
    void Init() override;
    std::shared_ptr<const IMstCharacterVariant> GetCharacterInfomation() const override;
    MusicInfomation GetMusicInfomation() const override;
    float ScoreSpeed() const override;
    float TapSeVolume() const override;
    // Asks the repository, so it returns the chart that is current now, which need not be the one
    // bound by Init.
    std::shared_ptr<IScore> GetScore() const override;
    InputResult FlickUpLane(int index, float time) override;
    InputResult FlickLeftLane(int index, float time) override;
    InputResult FlickRightLane(int index, float time) override;
    void SwitchLane(int from, int to, float time) override;
    InputResult StartPressLane(int index, float time) override;
    void RegisterPressLane(int index, float time) override;
    NoteResult StopPressLane(int index, float time) override;
    void ReleasePressLane(int index, float time) override;
    // May be null; check it before use.
    std::shared_ptr<IPlaySession> GetCurrentSession() const override;
    bool IsGameOver() const override;
    void Tick(float currentTime, std::vector<TickResult>& results) override;
    std::vector<TickResult> Tick(float currentTime) override;
    // The stream is a member, so the returned reference is valid only as long as this use case.
    Foundation::IObservable<Foundation::Unit>& GameOverEventAsObservable() override { return gameOverSubject; }

private:
    // Throws when there is no current session. Don't store the reference: it is valid only while
    // that session stays alive.
    IPlaySession& Session() const;
    // Shared body of both Tick overloads.
    void Judge(float currentTime, std::vector<TickResult>& results);
    void UpdateFever(IPlaySession& session, float currentTime);
    // The returned points are already added to the session's score; callers must not add them
    // again.
    int Apply(IPlaySession& session, const ScoreResult& result);

    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<IScoreRepository> scoreRepository;
    std::shared_ptr<IPlaySessionRepository> playSessionRepository;
    std::shared_ptr<const IPreferenceRepository> preference;
    std::shared_ptr<const INoteScorer> noteScorer;
    Outputs outputs;
    ScoreRunner scoreRunner;
    // Empty while a tick is running, since Judge moves it out and puts it back at the end.
    std::vector<ScoreResult> runnerResults;  // the runner's list, kept from tick to tick
    Foundation::EventStream<Foundation::Unit> gameOverSubject;
};

}  // namespace Velmora
