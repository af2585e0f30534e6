#include "Velmora.Presentation/Scenes/TitlePresenter.h"

namespace Velmora::Presentation {

void TitlePresenter::OnStartTap() {
    // The save is opened once, however often the button is tapped while the scene changes.
    if (wireFrame->IsTransiting()) return;
    sessionUseCase->CreateSession();
    if (tutorialUseCase->IsNeedPrologue()) {
        wireFrame->TransiteToPrologue();
    } else if (tutorialUseCase->IsNeedCharacterSelect()) {
        wireFrame->TransiteToCharacterSelect();
    } else {
        wireFrame->TransiteToHome();
    }
}

}  // namespace Velmora::Presentation
