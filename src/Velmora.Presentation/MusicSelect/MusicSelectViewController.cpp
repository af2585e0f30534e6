/*
 * Ties the wheel, the detail panel, the art and the preview music to one selection: selectedItem,
 * its variantItems and selectedVariant. ViewWillAppear rebuilds that selection from fresh data and
 * then reloads the wheel, which calls back for its count, index and cells. Later changes arrive
 * through DidSelectItemAtIndex or OnDifficultyButton. When the stage changes, viewDelegate is told
 * of it before the variants are read, and the panel is filled from the result. disposable holds
 * only the delayed preview, so dropping it cancels that preview.
 */
#include "Velmora.Presentation/MusicSelect/MusicSelectViewController.h"

#include <SDL_keycode.h>

#include <fmt/format.h>
#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Timing/FrameScheduler.h"
#include "Platform/UI/FocusNavigator.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionCell.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionDetailView.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionView.h"

namespace Velmora::Presentation {

MusicSelectViewController::MusicSelectViewController(Collaborators collaborators)
    : viewDelegate(std::move(collaborators.viewDelegate)),
      bgm(std::move(collaborators.bgm)),
      se(std::move(collaborators.se)),
      scheduler_(collaborators.scheduler),
      keyboard_(collaborators.keyboard),
      focus_(collaborators.focus),
      keysBlocked_(std::move(collaborators.keysBlocked)),
      spriteCache_(collaborators.spriteCache) {
    // viewDelegate was moved out of collaborators above, so the actions must use the member, not
    // the parameter.
    RegisterAction("OnPlayButton", &MusicSelectViewController::OnPlayButton);
    RegisterAction("OnOptionButton", [this] { viewDelegate->OnShowOption(); });
    RegisterAction("OnCharacterChangeButton", [this] { viewDelegate->OnCharacterSelect(); });
    RegisterAction("OnUserRank", [this] { viewDelegate->OnUserRank(); });
    RegisterAction("OnOpenQuillmoor", [this] { viewDelegate->OnOpenQuillmoor(); });
    RegisterAction("OnNormalButton", &MusicSelectViewController::OnNormalButton);
    RegisterAction("OnWizardButton", &MusicSelectViewController::OnWizardButton);
    RegisterAction("OnUnitimateButton", &MusicSelectViewController::OnUnitimateButton);
}

void MusicSelectViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    MusicSelectView* view = ActualView();
    view->SetSpriteCache(spriteCache_);
    if (view->collectionView != nullptr) {
        view->collectionView->DataSource = this;
        view->collectionView->Delegate = this;
    }
    if (keyboard_ != nullptr) {
        // The subscription lasts from loading on and is not tied to appearing; OnKey itself
        // ignores keys while the screen is hidden.
        keys_ += keyboard_->KeyDown().Subscribe([this](const Platform::KeyEvent& key) { OnKey(key); });
    }
}

void MusicSelectViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    starting_ = false;
    MusicSelectView* view = ActualView();
    if (view->collectionView != nullptr) view->collectionView->PointerReset();

    const auto model = viewDelegate->GetHomeViewModel();
    if (view->playerRankText != nullptr) view->playerRankText->SetText(fmt::format("{}", model->TotalStarsCollected()));
    if (view->maxPlayerRankText != nullptr)
        view->maxPlayerRankText->SetText(fmt::format("{}", model->TotalStarsAvailable()));
    if (view->characterIcon != nullptr) view->characterIcon->SetSprite(model->CharacterAssetPath());
    if (view->characterNameText != nullptr) view->characterNameText->SetText(model->CharacterName());
    items = model->MusicSelectItems();
    // Everything below needs at least one stage: items.front() has no value on an empty list.
    if (items.empty()) return;

    // The variant chosen before this screen was covered is found again by id in the fresh lists.
    const MusicStageVariantSelectItem wanted =
        selectedVariant ? *selectedVariant : viewDelegate->GetDefaultSelectedStageVariant();
    // The stage is looked up through the variant's own stage id, so one remembered item restores
    // both. If that stage is gone, the first in the list takes its place.
    const auto stage = std::find_if(items.begin(), items.end(), [&](const MusicStageSelectItem& item) {
        return item.MstMusicStageId == wanted.MstMusicStageId;
    });
    selectedItem = stage != items.end() ? *stage : items.front();
    // GetStageVariantSelectItemViewModels takes no stage, so the delegate must learn the stage
    // first.
    viewDelegate->SelectMusicStage(*selectedItem);
    variantItems = viewDelegate->GetStageVariantSelectItemViewModels();
    const auto variant = std::find_if(variantItems.begin(), variantItems.end(), [&](const auto& item) {
        return item.MstMusicStageVariantId == wanted.MstMusicStageVariantId;
    });
    if (variant != variantItems.end()) {
        selectedVariant = *variant;
    } else if (!variantItems.empty()) {
        selectedVariant = variantItems.front();
    } else {
        selectedVariant.reset();
    }
    if (selectedVariant) {
        viewDelegate->SelectMusicStageVariant(*selectedVariant);
        // Here the difficulty follows the variant found; SelectVariant instead keeps the one asked
        // for.
        currentDifficulty = selectedVariant->Difficulty;
    }
    // Must follow the selection, because the wheel asks SelectedIndex and CellForItemAtIndex
    // during this call. Reloading does not report a selection, so the panel, preview and button
    // are updated directly below, without tap sound or delay.
    if (view->collectionView != nullptr) view->collectionView->ReloadData();
    FillDetail();
    StartPreview();
    ShowPlayButton();
}

void MusicSelectViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    shown_ = true;
}

void MusicSelectViewController::ViewWillDisappear(bool animated) {
    UIViewController::ViewWillDisappear(animated);
    shown_ = false;
    // Cancels a preview still waiting, so it does not start music after the screen has gone.
    disposable.Dispose();
}

int MusicSelectViewController::SelectedIndex() {
    if (!selectedItem) return 0;
    const auto found = std::find_if(items.begin(), items.end(), [&](const MusicStageSelectItem& item) {
        return item.MstMusicStageId == selectedItem->MstMusicStageId;
    });
    return found != items.end() ? static_cast<int>(found - items.begin()) : 0;
}

// Called by the wheel while it presents a cell. The cell comes from the wheel's own pool, so it
// may still hold another stage until Show replaces it.
MusicCollectionCell& MusicSelectViewController::CellForItemAtIndex(int index) {
    MusicCollectionCell& cell = ActualView()->collectionView->DequeueReusableCell();
    cell.Show(items.at(static_cast<std::size_t>(index)));
    return cell;
}

void MusicSelectViewController::DidSelectItemAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    se->PlayTap();
    MusicSelectView* view = ActualView();
    if (view->collectionView != nullptr && view->collectionView->DetailView() != nullptr)
        view->collectionView->DetailView()->Animate();
    // Each new stage restarts the wait: three stages passed within the delay cancel two previews
    // and play one.
    disposable.Dispose();

    selectedItem = items[static_cast<std::size_t>(index)];
    viewDelegate->SelectMusicStage(*selectedItem);
    variantItems = viewDelegate->GetStageVariantSelectItemViewModels();
    SelectVariant(currentDifficulty);
    FillDetail();
    ShowPlayButton();
    // Turning the wheel quickly previews only the stage it stops at.
    if (scheduler_ != nullptr) {
        disposable += scheduler_->After(PreviewDelaySeconds, [this] { StartPreview(); });
    } else {
        StartPreview();
    }
}

void MusicSelectViewController::SelectVariant(GameDifficulty difficulty) {
    // Without variants there is nothing to play: ShowPlayButton hides the button and OnPlayButton
    // refuses.
    if (variantItems.empty()) {
        selectedVariant.reset();
    } else {
        const auto found = std::find_if(variantItems.begin(), variantItems.end(),
                                        [&](const auto& item) { return item.Difficulty == difficulty; });
        // Asked for Ultimate in a list of Normal and Wizard, this takes the first entry while
        // currentDifficulty becomes Ultimate.
        selectedVariant = found != variantItems.end() ? *found : variantItems.front();
        viewDelegate->SelectMusicStageVariant(*selectedVariant);
    }
    // Kept even when this stage lacks it, so the next stage that has it selects it again.
    currentDifficulty = difficulty;
}

// The stage stays the same, so neither the play button nor the preview needs an update.
void MusicSelectViewController::OnDifficultyButton(GameDifficulty difficulty) {
    se->PlayTap();
    SelectVariant(difficulty);
    FillDetail();
}

void MusicSelectViewController::FillDetail() {
    MusicSelectView* view = ActualView();
    if (!selectedItem || view->collectionView == nullptr || view->collectionView->DetailView() == nullptr) return;
    view->collectionView->DetailView()->Show(*selectedItem, variantItems,
                                             selectedVariant.value_or(MusicStageVariantSelectItem{}));
}

void MusicSelectViewController::ShowPlayButton() {
    MusicSelectView* view = ActualView();
    const bool open = selectedItem && !selectedItem->IsLocked && selectedVariant;
    view->SetPlayButtonShown(open);
}

void MusicSelectViewController::StartPreview() {
    if (!selectedItem) return;
    bgm->PlayPreview(selectedItem->AudioAssetPath);
    ActualView()->ChangeArtworkWithTransition(selectedItem->ArtworkImagePath);
}

void MusicSelectViewController::OnPlayButton() {
    // Enter reaches this without the button, so the conditions for showing the button are tested
    // again. starting_ drops a second press until the screen appears again.
    if (!selectedItem || selectedItem->IsLocked || !selectedVariant || starting_) return;
    starting_ = true;
    // Must precede StopPreview; a preview still waiting would otherwise start music again after
    // it.
    disposable.Dispose();
    bgm->StopPreview();
    viewDelegate->OnPlayStart();
}

void MusicSelectViewController::OnKey(const Platform::KeyEvent& key) {
    if (!shown_ || (keysBlocked_ && keysBlocked_())) return;
    MusicCollectionView* wheel = ActualView()->collectionView;
    // Waits a frame so the navigator has already moved its focus for this key; clearing it at once
    // could be undone by that move.
    auto takeFocusBack = [this] {
        // The navigator moves its focus on the same key; the wheel's keys are not for it.
        if (focus_ != nullptr && scheduler_ != nullptr)
            focusClear_ = scheduler_->NextFrame([this] { focus_->SetFocus(nullptr); });
    };
    switch (key.key) {
        case SDLK_UP:
            if (wheel != nullptr) wheel->Step(-1);
            takeFocusBack();
            break;
        case SDLK_DOWN:
            if (wheel != nullptr) wheel->Step(1);
            takeFocusBack();
            break;
        case SDLK_LEFT:
        case SDLK_RIGHT: {
            // The enum's values serve as positions 0 to 2: Right on 1 gives 2, and Right on 2
            // gives 3, clamped back to 2, so the ends do not wrap.
            const int next = static_cast<int>(currentDifficulty) + (key.key == SDLK_LEFT ? -1 : 1);
            OnDifficultyButton(static_cast<GameDifficulty>(std::clamp(next, 0, 2)));
            takeFocusBack();
            break;
        }
        // A held Enter repeats the key; repeats are skipped so that holding it does not start
        // play.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // A focused button takes Enter itself.
            if (key.repeat || (focus_ != nullptr && focus_->Focused() != nullptr)) break;
            OnPlayButton();
            break;
        default:
            break;
    }
}

}  // namespace Velmora::Presentation
