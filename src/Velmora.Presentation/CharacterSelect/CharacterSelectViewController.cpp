/*
 * Fills the character select view from the delegate's view model and keeps the shown character,
 * variant and element in step. ViewDidLoad sets up an element per character and finds the current
 * selection; ViewDidAppear then opens that element's fan. Taps come back through the elements'
 * callbacks to OpenCharacter and FocusVariant, which change only what is being looked at. The
 * choice itself reaches the delegate from OnSelectButton. The selected variant is a pointer into
 * the selected item's list, so the two must be changed together.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterSelectViewController.h"

#include <stdexcept>
#include <string>

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Presentation/Assets/ImageExtention.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/CharacterSelect/CharacterGraphic.h"
#include "Velmora.Presentation/CharacterSelect/CharacterRankStars.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectElement.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"
#include "Velmora.Presentation/CharacterSelect/CharacterVariantSelectElement.h"

namespace Velmora::Presentation {

namespace {

const Platform::Color kUnlocked{1.0f, 1.0f, 1.0f, 1.0f};
// Multiplied over the picture as its color, this dims a locked variant while leaving it visible.
const Platform::Color kLocked{0.45f, 0.46f, 0.55f, 1.0f};

void SetShown(Platform::Component* part, bool shown) {
    if (part != nullptr) part->Owner().SetActive(shown);
}

}  // namespace

CharacterSelectViewController::CharacterSelectViewController(std::shared_ptr<ICharacterSelectViewDelegate> viewDelegate,
                                                             Platform::TweenService* tweens)
    : viewDelegate(std::move(viewDelegate)), tweens_(tweens) {
    // These names are the link between the view's actions and the handlers, so renaming one here
    // breaks whatever refers to it by string.
    RegisterAction("OnSelectButton", &CharacterSelectViewController::OnSelectButton);
    RegisterAction("OnBackButton", &CharacterSelectViewController::OnBackButton);
    RegisterAction("OnCharacterPortraitButton", &CharacterSelectViewController::OnCharacterPortraitButton);
    RegisterAction("OnAchievementButton", &CharacterSelectViewController::OnAchievementButton);
}

void CharacterSelectViewController::Localize() {
    CharacterSelectView& view = *ActualView();
    // Texts and keys pair up by index; the shorter list sets the end, so a surplus text keeps what
    // it had.
    for (std::size_t i = 0; i < view.localizedTexts.size() && i < view.localizedKeys.size(); ++i) {
        if (view.localizedTexts[i] != nullptr) view.localizedTexts[i]->SetText(Loc::Get(view.localizedKeys[i]));
    }
}

// The templates ship apart from the main repository; it is added when first needed.
void CharacterSelectViewController::LoadView() {
    // Has to precede the base LoadView, which needs the repository in place to find the template.
    AddCharacterSelectViews();
    UIViewController::LoadView();
}

void CharacterSelectViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    CharacterSelectView& view = *ActualView();
    view.ApplyLayout();
    Localize();
    viewModel = viewDelegate->GetCharacterSelectViewModel();
    SetShown(view.backButton, viewModel->EnableBackButton());
    SetShown(view.achievementButton, viewModel->EnableAchievementButton());

    const auto& items = viewModel->Items();
    // Fewer characters than elements is fine, more is not: 5 characters for 4 elements throws,
    // while 3 leave the fourth element inactive. The check also guarantees that an index into the
    // items is valid for the elements.
    if (items.size() > view.elements.size()) {
        throw std::logic_error("CharacterSelectView: " + std::to_string(items.size()) + " characters for " +
                               std::to_string(view.elements.size()) + " elements");
    }
    // The callbacks are stored in the view's elements, so a strong pointer there could keep the
    // controller alive through its own view. A weak one makes a late tap do nothing. This needs
    // the controller to be owned by a shared_ptr, as MakeCharacterSelectViewController returns it.
    std::weak_ptr<UIViewController<>> weak = weak_from_this();
    for (std::size_t i = 0; i < view.elements.size(); ++i) {
        CharacterSelectElement& element = *view.elements[i];
        element.Owner().SetActive(i < items.size());
        if (i >= items.size()) continue;
        const auto& item = items[i];
        const auto& variants = item->Variants();
        // The id OpenCharacter looks up when a tap on this element is reported.
        element.Id = item->CharacterDetail().MstCharacterId;
        if (element.exp != nullptr) element.exp->SetText(std::to_string(item->CharacterDetail().Exp));
        element.Setup(
            static_cast<int>(variants.size()), tweens_,
            [weak](int id) {
                if (auto self = weak.lock()) static_cast<CharacterSelectViewController&>(*self).OpenCharacter(id);
            },
            [weak](int slot) {
                if (auto self = weak.lock()) static_cast<CharacterSelectViewController&>(*self).FocusVariant(slot);
            });
        // Stays null for characters that don't hold the selected variant; their label is then
        // hidden below.
        CharacterVariantSelectElement* selectedSlot = nullptr;
        for (std::size_t j = 0; j < variants.size(); ++j) {
            const CharacterVariantSelectItem& variant = variants[j];
            CharacterVariantSelectElement& slot = *element.variants[j];
            if (slot.icon != nullptr) ImageExtention::LoadSprite(*slot.icon, variant.IconPath);
            slot.Id = variant.MstCharacterVariantId;
            SetShown(slot.lockPanel, !variant.IsUnlocked);
            if (slot.requiredExpText != nullptr) {
                slot.requiredExpText->SetText(std::to_string(variant.ActivationRequiredExp));
            }
            // At most one character is expected to match. The address of the list's entry is kept,
            // not a copy, so that ViewDidAppear can work out its slot from it.
            if (variant.MstCharacterVariantId == viewModel->SelectedMstVariantId()) {
                selectedViewItem = item;
                selectedVariantItem = &variant;
                selectedElement = &element;
                selectedSlot = &slot;
            }
        }
        if (element.selectedLabel != nullptr) {
            element.selectedLabel->SetTarget(selectedSlot);
            SetShown(element.selectedLabel, selectedSlot != nullptr);
        }
        // Set before collapsing, since the collapsed element shows the representative alone. No
        // animation here, as the view hasn't appeared yet.
        element.representIndex = item->RepresentVariantIndex();
        element.Collapse(false);
    }
    // A selection the player no longer owns (or none yet) falls back to the first character.
    if (selectedViewItem == nullptr && !items.empty()) {
        // The element check above ensures there is a front element whenever there is an item.
        selectedViewItem = items.front();
        selectedElement = view.elements.front();
        const auto& variants = selectedViewItem->Variants();
        const auto index = static_cast<std::size_t>(selectedViewItem->RepresentVariantIndex());
        // The representative index is 0 even for a character without variants, so it is checked
        // here; the variant then stays null and no variant details are shown.
        selectedVariantItem = index < variants.size() ? &variants[index] : nullptr;
    }
    if (selectedViewItem != nullptr) ShowCharacterDetail(selectedViewItem->CharacterDetail());
    if (selectedVariantItem != nullptr) ShowVariantDetail(*selectedVariantItem);
}

// Taps stay off during the transition and come back in ViewDidAppear, so no character can be
// opened or chosen before the fan is.
void CharacterSelectViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    ActualView()->SetUserInteraction(false);
}

void CharacterSelectViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    ActualView()->SetUserInteraction(true);
    if (selectedElement != nullptr) {
        selectedElement->Open(true);
        // The fan opens on the representative; the focus goes to the variant being shown.
        if (selectedVariantItem != nullptr) {
            const auto& variants = selectedViewItem->Variants();
            // Pointer difference gives the slot: the third entry yields 2. This holds only while
            // selectedVariantItem points into this same list.
            selectedElement->Focus(static_cast<int>(selectedVariantItem - variants.data()), true);
        }
    }
    viewDelegate->OnViewDidAppear();
}

void CharacterSelectViewController::OpenCharacter(int mstCharacterId) {
    // A tap on the character already shown keeps the variant in focus instead of going back to the
    // representative.
    if (selectedViewItem != nullptr && selectedViewItem->CharacterDetail().MstCharacterId == mstCharacterId) return;
    CharacterSelectView& view = *ActualView();
    const auto& items = viewModel->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items and elements share their index, which is why the match also identifies the element
        // to open. An id that matches nothing leaves the screen unchanged.
        if (items[i]->CharacterDetail().MstCharacterId != mstCharacterId) continue;
        selectedViewItem = items[i];
        const auto& variants = selectedViewItem->Variants();
        const auto index = static_cast<std::size_t>(selectedViewItem->RepresentVariantIndex());
        selectedVariantItem = index < variants.size() ? &variants[index] : nullptr;
        ShowCharacterDetail(selectedViewItem->CharacterDetail());
        if (selectedVariantItem != nullptr) ShowVariantDetail(*selectedVariantItem);
        // The old element must be collapsed before selectedElement is replaced, or its fan would
        // stay open beside the new one.
        if (selectedElement != nullptr) selectedElement->Collapse(true);
        selectedElement = view.elements[i];
        selectedElement->Open(true);
        return;
    }
}

// Slots are indexes into the selected character's variants, so a slot outside that list is
// ignored. Locked variants can be focused too; only choosing them is barred.
void CharacterSelectViewController::FocusVariant(int slot) {
    if (selectedViewItem == nullptr || selectedElement == nullptr) return;
    const auto& variants = selectedViewItem->Variants();
    if (slot < 0 || slot >= static_cast<int>(variants.size())) return;
    selectedVariantItem = &variants[static_cast<std::size_t>(slot)];
    ShowVariantDetail(*selectedVariantItem);
    selectedElement->Focus(slot, true);
}

void CharacterSelectViewController::ShowCharacterDetail(const CharacterSelectItem& character) {
    CharacterSelectView& view = *ActualView();
    if (view.characterDescriptionText != nullptr) view.characterDescriptionText->SetText(character.FlavorText);
}

// Shows locked variants as well, but dimmed, with the experience they need, and without the select
// and portrait actions. Each part of the view is optional and skipped when null.
void CharacterSelectViewController::ShowVariantDetail(const CharacterVariantSelectItem& variant) {
    CharacterSelectView& view = *ActualView();
    if (view.characterGraphic != nullptr) {
        view.characterGraphic->SetAssetPath(variant.ImagePath);
        view.characterGraphic->SetColor(variant.IsUnlocked ? kUnlocked : kLocked);
    }
    if (view.characterNameText != nullptr) view.characterNameText->SetText(variant.Name);
    if (view.potentialRankIcon != nullptr) {
        // A variant without a preset shows rank F and, below, a recovery of 0.
        view.potentialRankIcon->SetRank(variant.Preset ? variant.Preset->AssumedScoreRank() : ScoreRank::F);
    }
    if (view.hpRecoveryLabel != nullptr) {
        view.hpRecoveryLabel->SetText(
            Loc::Format("character_select_hp_recovery", variant.Preset ? variant.Preset->HpRecovery() : 0));
    }
    if (view.lockText != nullptr) {
        // An empty text clears the message left by a locked variant shown before.
        view.lockText->SetText(variant.IsUnlocked
                                   ? std::string()
                                   : Loc::Format("character_select_locked_exp", variant.ActivationRequiredExp));
    }
    if (view.selectButton != nullptr) view.selectButton->SetInteractable(variant.IsUnlocked);
    SetShown(view.characterPortraitButton, variant.IsUnlocked);
}

void CharacterSelectViewController::OnSelectButton() {
    // Repeats the lock check made for the button, so the action does nothing for a locked variant
    // however it is triggered. The delegate decides what follows a choice.
    if (selectedVariantItem != nullptr && selectedVariantItem->IsUnlocked) {
        viewDelegate->OnSelectCharacter(selectedVariantItem->MstCharacterVariantId);
    }
}

void CharacterSelectViewController::OnCharacterPortraitButton() {
    // Same condition as for selecting, matching the button's visibility in ShowVariantDetail.
    if (selectedVariantItem != nullptr && selectedVariantItem->IsUnlocked) {
        viewDelegate->OnCharacterPortraitButton(selectedVariantItem->MstCharacterVariantId);
    }
}

}  // namespace Velmora::Presentation
