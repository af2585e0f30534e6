#pragma once

#include <memory>

#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectView.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectViewDelegate.h"

namespace Platform {
class TweenService;
}

namespace Velmora::Presentation {

class CharacterSelectElement;

// The character select screen, in the home scene and in the first run alike; its presenter
// makes the difference.
class CharacterSelectViewController : public UIKit::UIViewController<CharacterSelectView> {
public:
    // Without tweens the elements open and close at once.
    CharacterSelectViewController(std::shared_ptr<ICharacterSelectViewDelegate> viewDelegate,
                                  Platform::TweenService* tweens);

    void LoadView() override;
    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear() override;

    void OnSelectButton();
    void OnBackButton() { viewDelegate->OnBackButton(); }
    void OnCharacterPortraitButton();
    void OnAchievementButton() { viewDelegate->OnAchievementButton(); }

    // A tap on a collapsed element, and on a slot of the opened one.
    void OpenCharacter(int mstCharacterId);
    void FocusVariant(int slot);

    const ICharacterSelectViewItem* SelectedViewItem() const { return selectedViewItem.get(); }
    const CharacterVariantSelectItem* SelectedVariantItem() const { return selectedVariantItem; }
    CharacterSelectElement* SelectedElement() const { return selectedElement; }

private:
    void ShowCharacterDetail(const CharacterSelectItem& character);
    void ShowVariantDetail(const CharacterVariantSelectItem& variant);
    void Localize();

    std::shared_ptr<ICharacterSelectViewDelegate> viewDelegate;
    Platform::TweenService* tweens_;
    std::shared_ptr<const ICharacterSelectViewModel> viewModel;
    std::shared_ptr<const ICharacterSelectViewItem> selectedViewItem;
    const CharacterVariantSelectItem* selectedVariantItem = nullptr;
    CharacterSelectElement* selectedElement = nullptr;
};

}  // namespace Velmora::Presentation
