/*
 * Leads the player from the terms of use to character select. Once the scene is shown the terms
 * appear, agreeing brings up the attention notice, and StartPlay follows after a delay and sets
 * watching_. From then on Update looks for the story's end and moves on.
 */
#include "Velmora.AppMain/Scenes/PrologueSceneDelegate.h"

#include "Platform/Animation/ClipPlayer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Timing/FrameScheduler.h"
#include "Platform/UI/Button.h"

namespace Velmora::AppMain {

void PrologueSceneDelegate::DescribeFields(Platform::FieldTable<PrologueSceneDelegate>& table) {
    table.Field("endTrigger", &PrologueSceneDelegate::endTrigger)
        .Field("director", &PrologueSceneDelegate::director)
        .Field("skip", &PrologueSceneDelegate::skip);
}

void PrologueSceneDelegate::Inject(std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame,
                                   std::shared_ptr<Presentation::IBGMPlayable> bgm,
                                   std::shared_ptr<ITutorialUseCase> useCase, Platform::FrameScheduler& scheduler) {
    wireFrame_ = std::move(wireFrame);
    bgm_ = std::move(bgm);
    useCase_ = std::move(useCase);
    scheduler_ = &scheduler;
}

void PrologueSceneDelegate::Initialize() {
    bgm_->StopBGM();
    if (skip != nullptr) {
        skip->Owner().SetActive(false);
        disposables += skip->OnClick().Subscribe([this](Foundation::Unit) { OnSkip(); });
    }
}

void PrologueSceneDelegate::SceneWillTransition() {
    SceneDelegate::SceneWillTransition();
    bgm_->StopBGM();
}

void PrologueSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowTermOfUse();
}

void PrologueSceneDelegate::OnAgree() {
    wireFrame_->ShowAttention(
        [this] { disposables += scheduler_->After(StartPlayDelaySeconds, [this] { StartPlay(); }); });
}

void PrologueSceneDelegate::StartPlay() {
    // Agreeing twice can leave two delayed starts pending; the second is ignored while the story
    // runs.
    if (watching_) return;
    watching_ = true;
    bgm_->PlayBGMIfNeed(Presentation::BGMCue::Prologue);
    if (skip != nullptr) skip->Owner().SetActive(true);
    // Without a story to play, the prologue is over at once.
    if (director != nullptr) director->Play();
}

void PrologueSceneDelegate::OnSkip() {
    // A whole clip length reaches the end from any point. The scene is not left here: Update alone
    // decides that the prologue is over.
    if (watching_ && director != nullptr && director->IsPlaying()) director->Advance(director->clip.length);
}

void PrologueSceneDelegate::Update() {
    if (!watching_) return;
    // A missing trigger or director counts as the end, so the player is not stuck in a prologue
    // that cannot finish.
    if (endTrigger == nullptr || endTrigger->ActiveInHierarchy() || director == nullptr) {
        // Cleared before completing, so later updates do not ask for the transition again.
        watching_ = false;
        OnComplete();
    }
}

void PrologueSceneDelegate::OnComplete() {
    useCase_->DonePrologue();
    wireFrame_->TransiteToCharacterSelect();
}

}  // namespace Velmora::AppMain
