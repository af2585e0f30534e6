/*
 * Turns the use case's character and variant lists into the screen's view model. TranslateAll
 * reads the selected id once and hands it to Translate for each character, which picks the variant
 * that stands for it. IsChoosable queries the use case again, so its answer doesn't depend on a
 * view model built earlier.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterSelectItemTranslator.h"

namespace Velmora::Presentation {

int CharacterSelectItemTranslator::RepresentVariantIndex(const std::vector<CharacterVariantSelectItem>& variants,
                                                         int selectedMstVariantId) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(variants.size()); ++i) {
        const auto& v = variants[static_cast<std::size_t>(i)];
        if (v.MstCharacterVariantId == selectedMstVariantId) return i;
        // Starting at -1 lets the first unlocked variant in unconditionally. With nothing
        // selected, unlocked variants needing 0, 100 and 100 and a locked one needing 500, best
        // goes 0, 1, 2 and stays at 2.
        if (v.IsUnlocked &&
            (best < 0 || v.ActivationRequiredExp >= variants[static_cast<std::size_t>(best)].ActivationRequiredExp)) {
            best = i;
        }
    }
    // An empty list gives 0 as well, so callers must check the index against the size.
    return best < 0 ? 0 : best;
}

std::shared_ptr<const ICharacterSelectViewItem> CharacterSelectItemTranslator::Translate(
    const CharacterSelectItem& c, int selectedMstVariantId) const {
    auto variants = useCase_->GetCharacterVariantSelectItems(c.MstCharacterId);
    // Must come before the list is moved into the view item below.
    const int represent = RepresentVariantIndex(variants, selectedMstVariantId);
    return std::make_shared<CharacterSelectViewItem>(c, std::move(variants), represent);
}

std::shared_ptr<const ICharacterSelectViewModel> CharacterSelectItemTranslator::TranslateAll(
    bool enableBackButton, bool enableAchievementButton) const {
    const int selected = useCase_->GetCurrentSelectCharacterVariantId();
    CharacterSelectViewItems items;
    for (const auto& c : useCase_->GetCharacterSelectItems()) items.push_back(Translate(c, selected));
    return std::make_shared<CharacterSelectViewModel>(enableBackButton, enableAchievementButton, selected,
                                                      std::move(items));
}

bool CharacterSelectItemTranslator::IsChoosable(int mstCharacterVariantId) const {
    for (const auto& c : useCase_->GetCharacterSelectItems()) {
        for (const auto& v : useCase_->GetCharacterVariantSelectItems(c.MstCharacterId)) {
            if (v.MstCharacterVariantId == mstCharacterVariantId) return v.IsUnlocked;
        }
    }
    return false;
}

}  // namespace Velmora::Presentation
