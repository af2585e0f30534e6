/*
 * Finds a variant's name and picture path by walking the master data to the first match; an id
 * without one ends in an exception, not an empty view model.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitPresenter.h"

#include <stdexcept>
#include <string>

namespace Velmora::Presentation {

CharacterPortraitViewModel CharacterPortraitPresenter::GetPortraitViewModel(int mstCharVariantId) {
    for (const auto& v : masterRepository->CharacterVariants()) {
        if (v->Id() == mstCharVariantId) return {v->Name(), v->ImagePath()};
    }
    throw std::invalid_argument("the master data has no character variant " + std::to_string(mstCharVariantId));
}

}  // namespace Velmora::Presentation
