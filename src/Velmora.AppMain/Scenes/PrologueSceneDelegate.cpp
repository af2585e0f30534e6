#include "Velmora.AppMain/Scenes/PrologueSceneDelegate.h"

#include "Platform/Timing/FrameScheduler.h"

namespace Velmora::AppMain {

void PrologueSceneDelegate::Inject(std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame,
                                   std::shared_ptr<ITutorialUseCase> useCase, Platform::FrameScheduler& scheduler) {
    wireFrame_ = std::move(wireFrame);
    useCase_ = std::move(useCase);
    scheduler_ = &scheduler;
}

void PrologueSceneDelegate::Initialize() {
    actions.Add("OnAgree", [this] { OnAgree(); }).Add("OnDecline", [this] { OnDecline(); });
    BindView();
}

void PrologueSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowTermOfUse();
}

void PrologueSceneDelegate::OnAgree() {
    wireFrame_->Application().ShowAttention(
        [this] { disposables += scheduler_->After(StartPlayDelaySeconds, [this] { StartPlay(); }); });
}

void PrologueSceneDelegate::StartPlay() {
    // The prologue's timeline comes with its screen; until then its end trigger is reached on
    // the next frame.
    disposables += scheduler_->NextFrame([this] { OnComplete(); });
}

void PrologueSceneDelegate::OnComplete() {
    useCase_->DonePrologue();
    wireFrame_->TransiteToCharacterSelect();
}

}  // namespace Velmora::AppMain
