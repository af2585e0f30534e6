#include "Velmora.AppMain/Scenes/HomeSceneDelegate.h"

#include "Platform/Timing/FrameScheduler.h"

namespace Velmora::AppMain {

void HomeSceneDelegate::Inject(std::shared_ptr<Presentation::HomeSceneWireFrame> wireFrame,
                               std::shared_ptr<Presentation::AssetManager> assets,
                               std::shared_ptr<HomeUseCase> homeUseCase, Platform::FrameScheduler& scheduler) {
    wireFrame_ = std::move(wireFrame);
    assets_ = std::move(assets);
    homeUseCase_ = std::move(homeUseCase);
    scheduler_ = &scheduler;
}

void HomeSceneDelegate::Initialize() {
    assets_->Clear();
    actions.Add("OnBackToTitle", [this] { wireFrame_->TransiteToTitle(); })
        .Add("OnPlay", [this] { wireFrame_->TransiteToPlay(); })
        .Add("OnQuillmoor", [this] { wireFrame_->Application().LaunchQuillmoor(); });
    BindView();
}

void HomeSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowRoot();
    if (homeUseCase_->IsNeedShowReleaseNote()) {
        disposables += scheduler_->After(ReleaseNoteDelaySeconds, [this] { ShowReleaseNoteDelay(); });
    }
}

void HomeSceneDelegate::ShowReleaseNoteDelay() {
    // Seen once they are handed to the screen.
    wireFrame_->ShowReleaseNote(homeUseCase_->GetAllReleaseNote());
    homeUseCase_->MarkReleaseNote();
}

void HomeSceneDelegate::Dispose() {
    SceneDelegate::Dispose();
    if (assets_) assets_->Clear();
}

}  // namespace Velmora::AppMain
