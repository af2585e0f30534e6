/*
 * Drives the scenes from the title to the play result by turning button names into wire frame and
 * use case calls. Each scene's delegate gets its collaborators through Inject, then Initialize
 * fills the inherited action map and calls BindView. Inject has to come first, because the actions
 * use the stored pointers unchecked. Screens that should wait for the scene change open from
 * SceneDidTransition instead. Delayed steps capture the delegate itself and leave their handles in
 * the inherited disposables.
 */
#include "Velmora.AppMain/Scenes/FirstRunSceneDelegates.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Timing/FrameScheduler.h"

namespace Velmora::AppMain {

void FirstRunSceneDelegate::DescribeFields(Platform::FieldTable<FirstRunSceneDelegate>& table) {
    table.Field("view", &FirstRunSceneDelegate::view);
}

void FirstRunSceneDelegate::BindView() {
    // Without this check a scene whose view field was never set would dereference null on the next
    // line; the message carries the owner's path instead.
    if (view == nullptr) throw std::logic_error(Owner().Path() + ": the scene delegate has no \"view\"");
    view->Bind(actions);
}

// --- Title

void TitleSceneDelegate::Inject(std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame,
                                std::shared_ptr<Presentation::TitlePresenter> presenter) {
    wireFrame_ = std::move(wireFrame);
    presenter_ = std::move(presenter);
}

void TitleSceneDelegate::Initialize() {
    wireFrame_->ShowTitle();
    actions.Add("OnStart", [this] { presenter_->OnStartTap(); });
    BindView();
    // BindView has proved the view non-null, so this has to stay after it.
    view->SetDetail(presenter_->VersionText());
}

// --- Prologue

void PrologueSceneDelegate::Inject(std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame,
                                   std::shared_ptr<ITutorialUseCase> useCase, Platform::FrameScheduler& scheduler) {
    wireFrame_ = std::move(wireFrame);
    useCase_ = std::move(useCase);
    // Only the address is kept, so the scheduler must outlive this delegate.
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
    // Agreeing starts a chain: the callback given to ShowAttention waits 0.5 s, StartPlay waits
    // for the next frame, and OnComplete then leaves the scene.
    wireFrame_->Application().ShowAttention(
        [this] { disposables += scheduler_->After(StartPlayDelaySeconds, [this] { StartPlay(); }); });
}

void PrologueSceneDelegate::StartPlay() {
    // The prologue's timeline comes with its screen; until then its end trigger is reached on
    // the next frame.
    disposables += scheduler_->NextFrame([this] { OnComplete(); });
}

void PrologueSceneDelegate::OnComplete() {
    // Recorded before leaving: if this throws, the scene change is never asked for.
    useCase_->DonePrologue();
    wireFrame_->TransiteToCharacterSelect();
}

// --- FirstCharacterSelect

void FirstCharacterSelectSceneDelegate::Inject(
    std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame,
    std::shared_ptr<CharacterSelectUseCase> useCase) {
    wireFrame_ = std::move(wireFrame);
    useCase_ = std::move(useCase);
}

void FirstCharacterSelectSceneDelegate::Initialize() {
    actions.Add("OnChoose", [this] { OnChoose(); });
    BindView();
}

void FirstCharacterSelectSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowRoot();
}

void FirstCharacterSelectSceneDelegate::OnChoose() {
    // Reads the current variant id and passes the same one back, so the call names the character
    // the player already has; the scene then goes straight to home.
    useCase_->ChangeCharacter(useCase_->GetCurrentSelectCharacterVariantId());
    OnSequenceComplete();
}

// --- Home

void HomeSceneDelegate::Inject(std::shared_ptr<Presentation::HomeSceneWireFrame> wireFrame,
                               std::shared_ptr<Presentation::AssetManager> assets,
                               std::shared_ptr<HomeUseCase> homeUseCase, Platform::FrameScheduler& scheduler) {
    wireFrame_ = std::move(wireFrame);
    assets_ = std::move(assets);
    homeUseCase_ = std::move(homeUseCase);
    scheduler_ = &scheduler;
}

void HomeSceneDelegate::Initialize() {
    // Clear runs on entry here and again in Dispose, one call for each end of the scene's life.
    assets_->Clear();
    actions.Add("OnBackToTitle", [this] { wireFrame_->TransiteToTitle(); })
        .Add("OnPlay", [this] { wireFrame_->TransiteToPlay(); })
        .Add("OnQuillmoor", [this] { wireFrame_->Application().LaunchQuillmoor(); });
    BindView();
}

void HomeSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowRoot();
    // Decided once, when the transition is done; the delayed call does not ask again.
    if (homeUseCase_->IsNeedShowReleaseNote()) {
        disposables += scheduler_->After(ReleaseNoteDelaySeconds, [this] { ShowReleaseNoteDelay(); });
    }
}

void HomeSceneDelegate::ShowReleaseNoteDelay() {
    // Seen once they are handed to the screen.
    wireFrame_->ShowReleaseNote(homeUseCase_->GetAllReleaseNote());
    // Marked after the hand-over, so the notes are not marked if showing them throws.
    homeUseCase_->MarkReleaseNote();
}

void HomeSceneDelegate::Dispose() {
    SceneDelegate::Dispose();
    // The pointer is still null if Inject never ran, for instance because resolving a collaborator
    // failed, so it is checked here.
    if (assets_) assets_->Clear();
}

// --- Play and PlayResult (stand-ins)

void PlaySceneDelegate::Inject(std::shared_ptr<Presentation::PlaySceneWireFrame> wireFrame) {
    wireFrame_ = std::move(wireFrame);
}

void PlaySceneDelegate::Initialize() {
    actions.Add("OnFinish", [this] { wireFrame_->TransiteToPlayResult(); }).Add("OnGiveUp", [this] {
        wireFrame_->TransiteToHome();
    });
    BindView();
}

void PlayResultSceneDelegate::Inject(std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame) {
    wireFrame_ = std::move(wireFrame);
}

void PlayResultSceneDelegate::Initialize() {
    actions.Add("OnHome", [this] { wireFrame_->TransiteToHome(); });
    BindView();
}

void RegisterFirstRunSceneTypes(Platform::TypeRegistry& registry) {
    registry.Register<TitleSceneDelegate>();
    registry.Register<PrologueSceneDelegate>();
    registry.Register<FirstCharacterSelectSceneDelegate>();
    registry.Register<HomeSceneDelegate>();
    registry.Register<PlaySceneDelegate>();
    registry.Register<PlayResultSceneDelegate>();
}

}  // namespace Velmora::AppMain
