/*
 * Moves the play from step to step as views, timer and music report back, with a few flags
 * deciding which reports still count. Pause, game over and clear take effect only while playing_
 * is set, which lasts from the play view's appearance until game over, clear or leaving. Init
 * prepares the score and music and must come before Start.
 */
#include "Velmora.Presentation/Play/Scene/PlaySceneSequencer.h"

namespace Velmora::Presentation {

PlaySceneSequencer::PlaySceneSequencer(Collaborators collaborators) : c_(std::move(collaborators)) {}

void PlaySceneSequencer::Init() {
    c_.musicScoreUseCase->Init();
    const auto music = c_.musicScoreUseCase->GetMusicInfomation();
    if (music.Variant) c_.musicManager->Setup(music.Variant->AudioAssetPath());
    c_.musicManager->SetTapSEVolume(c_.musicScoreUseCase->TapSeVolume());
    c_.wireFrame->ShowRoot();
}

void PlaySceneSequencer::Start() {
    if (started_) return;
    started_ = true;
    c_.wireFrame->ShowIntro([this] {
        // The wait begins when the intro has fully appeared, so its own appearing time is not part
        // of the two seconds.
        introWait_ = c_.timer->After(IntroWaitSeconds,
                                     [this] { c_.wireFrame->HideIntro([this] { c_.wireFrame->ShowPlayView(); }); });
    });
}

void PlaySceneSequencer::OnPlayViewShowEnd() {
    // The play view may appear again (never today); the music starts once.
    if (playing_ || cleared_ || leaving_) return;
    // Set before the subscriptions and Play, because Clear ignores an end status while this is
    // false.
    playing_ = true;
    if (c_.activateHighway) c_.activateHighway();
    if (c_.debug == nullptr || !c_.debug->DisableGameOverMode()) {
        disposables_ += c_.musicScoreUseCase->GameOverEventAsObservable().Subscribe(
            [this](const Foundation::Unit&) { gameOverPending_ = true; });
    }
    disposables_ += c_.musicManager->StatusAsObservable().Subscribe([this](const Platform::AudioPlayerStatus& status) {
        if (status == Platform::AudioPlayerStatus::PlayEnd) Clear();
    });
    c_.musicManager->Play();
}

void PlaySceneSequencer::AfterTick() {
    if (!gameOverPending_) return;
    // If the music's end cleared the play first, ShowGameOver finds playing_ false and the clear
    // stands.
    gameOverPending_ = false;
    ShowGameOver();
}

void PlaySceneSequencer::Pause(bool pause) {
    if (!playing_ || pause == pauseStatus_) return;
    if (pause) {
        c_.musicManager->Pause();
        c_.wireFrame->ShowPause();
        c_.inputPresenter->ReleaseAllTouches();
    } else {
        c_.musicManager->Resume();
    }
    pauseStatus_ = pause;
}

void PlaySceneSequencer::OnResume() {
    if (!pauseStatus_) return;
    c_.wireFrame->HidePause();
    // Pause(false) restarts the music but does not touch the pause view, which is why the view is
    // hidden separately.
    Pause(false);
}

void PlaySceneSequencer::ShowGameOver() {
    if (!playing_) return;
    playing_ = false;
    c_.musicManager->Pause();
    if (pauseStatus_) {
        // Life cannot fall while the clock stands, but a pause view must never sit under it.
        c_.wireFrame->HidePause();
        pauseStatus_ = false;
    }
    c_.wireFrame->ShowGameOver();
}

void PlaySceneSequencer::Clear() {
    // The status comes every frame once the music has ended; the play is rewarded once.
    if (cleared_ || !playing_) return;
    // Both flags change before the reward call, so a status arriving during it cannot reward
    // again.
    cleared_ = true;
    playing_ = false;
    const auto result = c_.playSessionUseCase->FinishAndReward();
    c_.wireFrame->HidePlayView();
    // A null result gets the plain clear view. After a full combo, GameComboDisplayEnd brings up
    // that same view, so both ways end at the result.
    if (result != nullptr && result->IsFullCombo()) {
        c_.wireFrame->ShowFullCombo(result->IsAllFantastic());
    } else {
        c_.wireFrame->ShowGameClear();
    }
}

void PlaySceneSequencer::Leave(const std::function<void()>& go) {
    if (leaving_) return;
    leaving_ = true;
    playing_ = false;
    go();
}

void PlaySceneSequencer::OnRetry() {
    // The session's Retry sits inside the callback so that a second tap, dropped by Leave, does
    // not run it again.
    Leave([this] {
        c_.playSessionUseCase->Retry();
        c_.wireFrame->ReloadScene();
    });
}

void PlaySceneSequencer::OnRetire() {
    Leave([this] { c_.wireFrame->TransiteToHome(); });
}

void PlaySceneSequencer::GameComboDisplayEnd() {
    c_.wireFrame->ShowGameClear();
}

void PlaySceneSequencer::GameClearViewSequenceEnd() {
    Leave([this] { c_.wireFrame->TransiteToPlayRsult(); });
}

}  // namespace Velmora::Presentation
