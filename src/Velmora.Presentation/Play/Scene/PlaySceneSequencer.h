#pragma once

#include <functional>
#include <memory>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Presentation/Play/Input/IInputPresenter.h"
#include "Velmora.Presentation/Play/Scene/IPlayMusic.h"
#include "Velmora.Presentation/Play/Scene/IPlaySceneWireFrame.h"
#include "Velmora.Presentation/Play/Scene/IPlayTimer.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViewDelegates.h"

namespace Velmora::Presentation {

// Runs one play: the intro, two seconds, the play view, the music; pause and resume; game over
// (retry or give up, no reward); the clear (rewarded once), the full-combo or clear view, then
// the result. The music score use case is ticked by the scene every frame from its load on; the
// game-over event it raises inside that tick is acted on once the tick is over (AfterTick).
class PlaySceneSequencer final : public IPlayViewDelegate,
                                 public IPauseEventDelegate,
                                 public IGamePauseViewDelegate,
                                 public IGameOverViewDelegate,
                                 public IGameFullComboViewDelegate,
                                 public IGameClearViewDelegate {
public:
    struct Collaborators {
        std::shared_ptr<const IDebug> debug;
        std::shared_ptr<IPlaySceneWireFrame> wireFrame;
        std::shared_ptr<IPlaySessionUseCase> playSessionUseCase;
        std::shared_ptr<IMusicScoreUseCase> musicScoreUseCase;
        std::shared_ptr<IPlayMusic> musicManager;
        std::shared_ptr<IInputPresenter> inputPresenter;
        std::shared_ptr<IPlayTimer> timer;
        // The note highway starts moving its notes.
        std::function<void()> activateHighway;
    };

    static constexpr double IntroWaitSeconds = 2.0;

    explicit PlaySceneSequencer(Collaborators collaborators);

    void Init();
    void Start();
    // Once a frame, after the music score use case's tick.
    void AfterTick();
    void Pause(bool pause);
    void Dispose() { disposables_.Dispose(); }

    void OnTapPause() override { Pause(true); }
    void OnPlayViewShowEnd() override;
    void OnPause() override { Pause(true); }
    void OnResume() override;
    void OnRetire() override;
    void OnRetry() override;
    void GameComboDisplayEnd() override;
    void GameClearViewSequenceEnd() override;

    bool Playing() const { return playing_; }
    bool PauseStatus() const { return pauseStatus_; }

private:
    void ShowGameOver();
    void Clear();
    // Leaves the scene once; later requests (a double tap) are dropped.
    void Leave(const std::function<void()>& go);

    Collaborators c_;
    bool started_ = false;
    bool playing_ = false;
    bool pauseStatus_ = false;
    bool gameOverPending_ = false;
    bool cleared_ = false;
    bool leaving_ = false;
    Foundation::Subscription introWait_;
    Foundation::CompositeSubscription disposables_;  // last: dropped before what its callbacks touch
};

}  // namespace Velmora::Presentation
