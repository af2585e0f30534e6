/*
 * Shows the tutorial once and lets one owned variant be chosen, which is stored before the scene
 * moves on.
 */
#include "Velmora.Presentation/CharacterSelect/FirstCharacterSelectPresenter.h"

#include "Foundation/Log/Log.h"

namespace Velmora::Presentation {

void FirstCharacterSelectPresenter::OnViewDidAppear() {
    if (!showTutorial) return;
    showTutorial = false;
    wireFrame->ShowCharacterSelectTutorial();
}

void FirstCharacterSelectPresenter::OnSelectCharacter(int mstCharacterVariantId) {
    if (completed_) return;
    // A refused variant leaves completed_ false, so another can still be chosen.
    if (!translator->IsChoosable(mstCharacterVariantId)) {
        Foundation::Log::Warning("FirstCharacterSelectPresenter: variant {} is not owned; nothing is chosen",
                                 mstCharacterVariantId);
        return;
    }
    // Set before the calls, so a press arriving during either is already ignored.
    completed_ = true;
    useCase->ChangeCharacter(mstCharacterVariantId);
    wireFrame->OnCharacterSelectCompleted();
}

}  // namespace Velmora::Presentation
