#include "Velmora.Presentation/Scenes/HomeSceneWireFrame.h"

#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

void HomeSceneWireFrame::ShowReleaseNote(const std::vector<ReleaseNote>& notes) {
    if (notes.empty()) return;
    application->ShowSystemAlert(LocalizeHelper::Get("release_note_title"), notes.back().text, {}, true);
}

}  // namespace Velmora::Presentation
