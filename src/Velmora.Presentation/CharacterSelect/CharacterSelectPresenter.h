#pragma once

#include <memory>

#include "Velmora.Presentation/CharacterSelect/CharacterSelectItemTranslator.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectViewDelegate.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectWireFrame.h"

namespace Velmora::Presentation {

// The character select screen inside the home scene: back and, once the unit is complete, the
// achievement button; choosing returns to the music select screen.
class CharacterSelectPresenter final : public ICharacterSelectViewDelegate {
public:
    CharacterSelectPresenter(std::shared_ptr<ICharacterSelectWireFrame> wireFrame,
                             std::shared_ptr<CharacterSelectUseCase> useCase,
                             std::shared_ptr<CharacterSelectItemTranslator> translator)
        : wireFrame(std::move(wireFrame)), useCase(std::move(useCase)), translator(std::move(translator)) {}

    void OnViewDidAppear() override {}
    void OnSelectCharacter(int mstCharacterVariantId) override;
    void OnBackButton() override { wireFrame->Back(); }
    void OnAchievementButton() override { wireFrame->ShowUnitComplete(); }
    void OnCharacterPortraitButton(int mstCharacterVariantId) override {
        wireFrame->ShowCharacterPortrait(mstCharacterVariantId);
    }
    std::shared_ptr<const ICharacterSelectViewModel> GetCharacterSelectViewModel() override;

    // As the unit-complete screen's delegate here, a tap only dismisses it.
    void OnViewTap() {}
    void UpdateUserDataWithCompleteViewing() {}

private:
    std::shared_ptr<ICharacterSelectWireFrame> wireFrame;
    std::shared_ptr<CharacterSelectUseCase> useCase;
    std::shared_ptr<CharacterSelectItemTranslator> translator;
};

}  // namespace Velmora::Presentation
