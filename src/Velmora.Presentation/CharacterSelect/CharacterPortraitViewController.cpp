/*
 * Fills the portrait screen for one variant. LoadView() makes the templates available and loads
 * the view, and ViewDidLoad() then asks the delegate for the variant's name and picture path and
 * writes them into the view's parts.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitViewController.h"

#include "Platform/Render/Text.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/CharacterSelect/CharacterGraphic.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"

namespace Velmora::Presentation {

void CharacterPortraitView::DescribeFields(Platform::FieldTable<CharacterPortraitView>& table) {
    table.Field("characterGraphic", &CharacterPortraitView::characterGraphic)
        .Field("nameText", &CharacterPortraitView::nameText)
        .Field("backText", &CharacterPortraitView::backText);
}

CharacterPortraitViewController::CharacterPortraitViewController(
    int displayVariantId, std::shared_ptr<ICharacterPortraitViewDelegate> characterPortraitViewDelegate)
    : displayVariantId(displayVariantId), characterPortraitViewDelegate(std::move(characterPortraitViewDelegate)) {
    // Makes the handler reachable under this name, so changing the string breaks whatever refers
    // to the action by it.
    RegisterAction("OnBackButtonPressed", &CharacterPortraitViewController::OnBackButtonPressed);
}

// The templates ship apart from the main repository; it is added when first needed.
void CharacterPortraitViewController::LoadView() {
    AddCharacterSelectViews();
    UIViewController::LoadView();
}

void CharacterPortraitViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    // The presenter throws here for an unknown id, before any part is written.
    viewModel = characterPortraitViewDelegate->GetPortraitViewModel(displayVariantId);
    CharacterPortraitView& view = *ActualView();
    // A part the template leaves unset stays null and is skipped.
    if (view.nameText != nullptr) view.nameText->SetText(viewModel.CharacterName);
    if (view.backText != nullptr) view.backText->SetText(Loc::Get("character_select_back"));
    if (view.characterGraphic != nullptr) view.characterGraphic->SetAssetPath(viewModel.PortraitAssetPath);
}

}  // namespace Velmora::Presentation
