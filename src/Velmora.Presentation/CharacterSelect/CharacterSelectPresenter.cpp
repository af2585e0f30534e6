/*
 * Checks a chosen variant against the owned ones before storing it, and leaves the screen only
 * after the change; a refused choice logs a warning and leaves both the selection and the screen
 * as they were.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterSelectPresenter.h"

#include "Foundation/Log/Log.h"

namespace Velmora::Presentation {

void CharacterSelectPresenter::OnSelectCharacter(int mstCharacterVariantId) {
    if (!translator->IsChoosable(mstCharacterVariantId)) {
        Foundation::Log::Warning("CharacterSelectPresenter: variant {} is not owned; the selection stays",
                                 mstCharacterVariantId);
        return;
    }
    useCase->ChangeCharacter(mstCharacterVariantId);
    wireFrame->BackToRoot();
}

std::shared_ptr<const ICharacterSelectViewModel> CharacterSelectPresenter::GetCharacterSelectViewModel() {
    return translator->TranslateAll(true, useCase->IsChracterCompleted());
}

}  // namespace Velmora::Presentation
