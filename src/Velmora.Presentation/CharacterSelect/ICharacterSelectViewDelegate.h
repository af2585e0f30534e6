#pragma once

#include <memory>

#include "Velmora.Presentation/CharacterSelect/CharacterSelectViewModel.h"

namespace Velmora::Presentation {

// What the character select screen asks of its presenter (one for the home scene, one for the
// first run).
class ICharacterSelectViewDelegate {
public:
    virtual ~ICharacterSelectViewDelegate() = default;
    virtual void OnViewDidAppear() = 0;
    virtual void OnSelectCharacter(int mstCharacterVariantId) = 0;
    virtual void OnBackButton() = 0;
    virtual void OnAchievementButton() = 0;
    virtual void OnCharacterPortraitButton(int mstCharacterVariantId) = 0;
    virtual std::shared_ptr<const ICharacterSelectViewModel> GetCharacterSelectViewModel() = 0;
};

class ICharacterPortraitViewDelegate {
public:
    virtual ~ICharacterPortraitViewDelegate() = default;
    virtual CharacterPortraitViewModel GetPortraitViewModel(int mstCharVariantId) = 0;
    virtual void Return() = 0;
};

// The first-run scene's navigation, as its presenter sees it.
class IFirstCharacterSelectWireFrame {
public:
    virtual ~IFirstCharacterSelectWireFrame() = default;
    virtual void OnCharacterSelectCompleted() = 0;
    virtual void ShowCharacterPortrait(int mstCharVariantId) = 0;
    virtual void ShowCharacterSelectTutorial() = 0;
};

}  // namespace Velmora::Presentation
