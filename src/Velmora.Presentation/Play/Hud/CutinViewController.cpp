#include "Velmora.Presentation/Play/Hud/CutinViewController.h"

#include <string>

namespace Velmora::Presentation {

void CutinViewController::SetType(CutinViewType type) {
    type_ = type;
    SetTemplateName("CutinView" + std::string(CutinViewTypeName(type)));
}

void CutinViewController::ViewDidLoad() {
    HudOverlayController::ViewDidLoad();
    CutinView* view = ActualView();
    if (view == nullptr || view->graphic == nullptr) return;
    // The character's cut-in art is a picture; one that cannot be loaded leaves the frame empty.
    const auto source = source_.lock();
    const std::string path = source ? source->GetCutinAssetPath() : std::string();
    view->graphic->SetPicture(path);
    view->graphic->Apply(type_);
}

}  // namespace Velmora::Presentation
