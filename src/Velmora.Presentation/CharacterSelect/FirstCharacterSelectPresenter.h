#pragma once

#include <memory>

#include "Velmora.Presentation/CharacterSelect/CharacterSelectItemTranslator.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectViewDelegate.h"

namespace Velmora::Presentation {

// The character select screen of the first run: no back or achievement button, the tutorial
// message the first time the screen appears, and choosing moves on to the home scene.
class FirstCharacterSelectPresenter final : public ICharacterSelectViewDelegate {
public:
    FirstCharacterSelectPresenter(std::shared_ptr<IFirstCharacterSelectWireFrame> wireFrame,
                                  std::shared_ptr<CharacterSelectUseCase> useCase,
                                  std::shared_ptr<CharacterSelectItemTranslator> translator)
        : wireFrame(std::move(wireFrame)), useCase(std::move(useCase)), translator(std::move(translator)) {}

    void OnViewDidAppear() override;
    void OnSelectCharacter(int mstCharacterVariantId) override;
    void OnBackButton() override {}
    void OnAchievementButton() override {}
    void OnCharacterPortraitButton(int mstCharacterVariantId) override {
        wireFrame->ShowCharacterPortrait(mstCharacterVariantId);
    }
    std::shared_ptr<const ICharacterSelectViewModel> GetCharacterSelectViewModel() override {
        return translator->TranslateAll(false, false);
    }

private:
    std::shared_ptr<IFirstCharacterSelectWireFrame> wireFrame;
    std::shared_ptr<CharacterSelectUseCase> useCase;
    std::shared_ptr<CharacterSelectItemTranslator> translator;
    bool showTutorial = true;
    // A second press while the scene fades out would store the choice twice.
    bool completed_ = false;
};

}  // namespace Velmora::Presentation
