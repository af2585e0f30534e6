#include "Velmora.Presentation/Play/Hud/CutinViewController.h"

#include <string>

namespace Velmora::Presentation {

void CutinViewController::SetType(CutinViewType type) {
    type_ = type;
    SetTemplateName("CutinView" + std::string(CutinViewTypeName(type)));
}

void CutinViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    CutinView* view = ActualView();
    if (view == nullptr || view->graphic == nullptr) return;
    // The character's cut-in art is a picture; one that cannot be loaded leaves the frame empty.
    const std::string path = source_ ? source_->GetCutinAssetPath() : std::string();
    view->graphic->SetPicture(path);
    view->graphic->Apply(type_);
}

void CutinViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    if (!IsBeingDismissed()) Dismiss(true);
}

}  // namespace Velmora::Presentation
