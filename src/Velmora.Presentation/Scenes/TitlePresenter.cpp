#include "Velmora.Presentation/Scenes/TitlePresenter.h"

namespace Velmora::Presentation {

void TitlePresenter::OnStartTap() {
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
