/*
 * Drives the three notice screens: fills the two unlock views from their models, sounds a notice
 * when it appears and turns a tap into delegate calls. The stage and unit-complete notices ask for
 * what comes next and then dismiss themselves; the character notice only reports its tap and stays
 * up. Taps call the delegate without a null check, so each controller must be given one.
 */
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViewControllers.h"

#include <string>

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "UIKit/IUISoundPlayable.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

namespace {

void PlaySound(const char* name) {
    if (auto* sound = UIKit::UIContext::Main().SoundPlayable()) sound->UISoundPlay(name);
}

// Lets a template leave out a text: the field stays null and its value is dropped.
void SetText(Platform::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

// The expected rank as five stars, the reached ones filled.
std::string RankStars(int rank) {
    std::string stars;
    // Rank 3 gives three filled stars and two hollow ones. A rank of 0 or less gives five hollow,
    // and one above 5 gives five filled, so the width stays the same.
    for (int i = 1; i <= 5; ++i) stars += i <= rank ? "\u2605" : "\u2606";
    return stars;
}

// Stands in for a missing delegate, so that the unit-complete tap can make its calls without
// asking whether a scene has bound one.
class IgnoringUnitCompleteDelegate final : public IPlayResultUnitCompleteViewDelegate {
public:
    void OnViewTap() override {}
    void UpdateUserDataWithCompleteViewing() override {}
};

}  // namespace

void AddPlayResultViews() {
    UIKit::UIViewBundle::Main().AddRepository(kPlayResultViewRepository);
}

PlayResultCharacterUnlockViewController::PlayResultCharacterUnlockViewController(
    PlayResultUnlockCharacterViewModel unlock, std::shared_ptr<IPlayResultCharacterUnlockViewDelegate> viewDelegate)
    : unlock_(std::move(unlock)), viewDelegate_(std::move(viewDelegate)) {
    RegisterAction("OnTap", &PlayResultCharacterUnlockViewController::OnTap);
}

void PlayResultCharacterUnlockViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    PlayResultCharacterUnlockView& view = *ActualView();
    SetText(view.characterNameText, unlock_.CharacterName);
    if (view.characterGraphic != nullptr) view.characterGraphic->SetSprite(unlock_.CharacterAssetPath);
    SetText(view.expText, LocalizeHelper::Format("result_unit_exp", unlock_.RequiredExp));
    SetText(view.potentialRankIcon, RankStars(unlock_.AssumedScoreRank));
    SetText(view.hpRecoveryLabel, LocalizeHelper::Format("result_hp_recovery", unlock_.HpRecovery));
}

void PlayResultCharacterUnlockViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    PlaySound("Unlock");
}

// Neither dismisses nor blocks further taps: the player may still have to answer the change offer,
// and the notice must remain until then.
void PlayResultCharacterUnlockViewController::OnTap() {
    PlaySound("Tap");
    viewDelegate_->OnCharacterUnlockViewClicked();
}

PlayResultStageUnlockViewController::PlayResultStageUnlockViewController(
    PlayResultUnlockStageViewModel unlock, std::shared_ptr<IPlayResultViewDelegate> viewDelegate)
    : unlock_(std::move(unlock)), viewDelegate_(std::move(viewDelegate)) {
    RegisterAction("OnTap", &PlayResultStageUnlockViewController::OnTap);
}

void PlayResultStageUnlockViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    PlayResultStageUnlockView& view = *ActualView();
    SetText(view.stageNameText, unlock_.StageName);
    SetText(view.stageNumberText, LocalizeHelper::Format("result_stage_number", unlock_.StageNumber));
    if (view.artwork != nullptr) view.artwork->SetSprite(unlock_.StageAlbumAssetPath);
    SetText(view.expText, LocalizeHelper::Format("result_required_stars", unlock_.RequiredExp));
}

void PlayResultStageUnlockViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    PlaySound("Unlock");
}

void PlayResultStageUnlockViewController::OnTap() {
    // A repeated tap while the notice is closing would otherwise ask for a further notice and skip
    // one in the queue.
    if (std::exchange(tapped_, true)) return;
    PlaySound("Tap");
    // The next notice is requested before this one is dismissed, so the request does not wait for
    // the closing to end.
    viewDelegate_->ExecuteDispatchUnlockPresentation();
    Dismiss(true);
}

PlayResultUnitCompleteViewController::PlayResultUnitCompleteViewController(
    std::shared_ptr<IPlayResultUnitCompleteViewDelegate> viewDelegate)
    : viewDelegate_(std::move(viewDelegate)) {
    RegisterAction("OnTap", &PlayResultUnitCompleteViewController::OnTap);
}

void PlayResultUnitCompleteViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    PlaySound("FullCombo");
}

// With the presenter as delegate, the first call moves the notice queue on and the second updates
// the user info. Both are made once, however often the screen is tapped.
void PlayResultUnitCompleteViewController::OnTap() {
    if (std::exchange(tapped_, true)) return;
    viewDelegate_->OnViewTap();
    viewDelegate_->UpdateUserDataWithCompleteViewing();
    Dismiss(true);
}

std::shared_ptr<UIKit::UIViewController<>> MakeUnitCompleteViewController(Platform::Container& scene) {
    // Registered here as well, so a scene outside the play result can make this screen without any
    // setup of its own.
    AddPlayResultViews();
    std::shared_ptr<IPlayResultUnitCompleteViewDelegate> viewDelegate =
        scene.TryResolve<IPlayResultUnitCompleteViewDelegate>();
    // The fallback keeps the delegate non-null, which OnTap relies on.
    if (!viewDelegate) viewDelegate = std::make_shared<IgnoringUnitCompleteDelegate>();
    return std::make_shared<PlayResultUnitCompleteViewController>(std::move(viewDelegate));
}

}  // namespace Velmora::Presentation
