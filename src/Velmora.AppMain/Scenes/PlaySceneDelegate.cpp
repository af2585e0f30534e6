/*
 * Drives one play through its collaborators: Initialize secures a session, silences the background
 * music and readies the sequencer, and SceneDidTransition then starts it, by way of the tutorial
 * when one is due.
 */
#include "Velmora.AppMain/Scenes/PlaySceneDelegate.h"

namespace Velmora::AppMain {

void PlaySceneDelegate::Initialize() {
    if (c_.musicScoreUseCase->GetCurrentSession() == nullptr) c_.playSessionUseCase->Create(StandAloneVariant);
    c_.bgm->StopBGM();
    if (c_.retainResources) c_.retainResources();
    if (c_.applicationPause != nullptr) {
        disposables += c_.applicationPause->Subscribe([this](const bool& paused) {
            // Only the way out acts: coming back (false) does nothing here, so the play stays
            // paused until something else resumes it.
            if (paused) c_.executor->Pause(true);
        });
    }
    c_.executor->Init();
}

void PlaySceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    if (!c_.executor) return;  // the scene could not be set up; the error alert says so
    if (c_.tutorialUseCase->IsNeedDisplayPlayingTutorial()) {
        c_.wireFrame->ShowTutorial(*this);
    } else {
        c_.executor->Start();
    }
}

void PlaySceneDelegate::OnTutorialEnd() {
    c_.tutorialUseCase->DonePlayingTutorial();
    c_.executor->Start();
}

void PlaySceneDelegate::OnEscape() {
    if (!c_.executor) return;
    if (c_.wireFrame->Back()) return;
    if (c_.executor->Playing() && !c_.executor->PauseStatus()) {
        c_.sounds->PlayTap();
        c_.executor->Pause(true);
    }
}

}  // namespace Velmora::AppMain
