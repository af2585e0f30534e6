#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectViewModel.h"

namespace Velmora::Presentation {

class CharacterSelectItemTranslator {
public:
    explicit CharacterSelectItemTranslator(std::shared_ptr<CharacterSelectUseCase> useCase)
        : useCase_(std::move(useCase)) {}

    std::shared_ptr<const ICharacterSelectViewItem> Translate(const CharacterSelectItem& c,
                                                              int selectedMstVariantId) const;
    // Every owned character, with the player's selection, as both presenters build it.
    std::shared_ptr<const ICharacterSelectViewModel> TranslateAll(bool enableBackButton,
                                                                  bool enableAchievementButton) const;

    // Whether the variant is one the player owns: only those may become the selection, whatever
    // a screen sends (the use case stores any id it is given).
    bool IsChoosable(int mstCharacterVariantId) const;

    // The variant with the selected id, else the unlocked one needing the most experience (the
    // later one on a tie), else the first: a character always shows something.
    static int RepresentVariantIndex(const std::vector<CharacterVariantSelectItem>& variants, int selectedMstVariantId);

private:
    std::shared_ptr<CharacterSelectUseCase> useCase_;
};

}  // namespace Velmora::Presentation
