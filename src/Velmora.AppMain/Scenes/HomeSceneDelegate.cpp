/*
 * Runs the home scene from entry to teardown on the collaborators that Inject stores, so Inject
 * must come before Initialize and SceneDidTransition. Initialize empties the asset manager before
 * the scene is used. The finished transition then shows the root screen, may schedule the release
 * notes and stops the music, and Dispose empties the assets again.
 */
#include "Velmora.AppMain/Scenes/HomeSceneDelegate.h"

#include "Platform/Timing/FrameScheduler.h"

namespace Velmora::AppMain {

void HomeSceneDelegate::Inject(std::shared_ptr<Presentation::HomeSceneWireFrame> wireFrame,
                               std::shared_ptr<Presentation::AssetManager> assets,
                               std::shared_ptr<HomeUseCase> homeUseCase,
                               std::shared_ptr<Presentation::IBGMPlayable> bgm, Platform::FrameScheduler& scheduler) {
    wireFrame_ = std::move(wireFrame);
    assets_ = std::move(assets);
    homeUseCase_ = std::move(homeUseCase);
    bgm_ = std::move(bgm);
    scheduler_ = &scheduler;
}

void HomeSceneDelegate::Initialize() {
    assets_->Clear();
}

void HomeSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowRoot();
    if (homeUseCase_->IsNeedShowReleaseNote()) {
        // The callback holds a bare this, so its handle goes into disposables to tie the wait to
        // the delegate.
        disposables += scheduler_->After(ReleaseNoteDelaySeconds, [this] { ShowReleaseNoteDelay(); });
    }
    // The stage previews take over from the title's music.
    bgm_->StopBGM();
}

void HomeSceneDelegate::ShowReleaseNoteDelay() {
    // Seen once they are handed to the screen.
    wireFrame_->ShowReleaseNote(homeUseCase_->GetAllReleaseNote());
    homeUseCase_->MarkReleaseNote();
}

void HomeSceneDelegate::Dispose() {
    SceneDelegate::Dispose();
    // Unlike Initialize, this copes with Inject never having run, when assets_ is still null.
    if (assets_) assets_->Clear();
}

}  // namespace Velmora::AppMain
