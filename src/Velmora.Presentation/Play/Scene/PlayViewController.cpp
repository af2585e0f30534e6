#include "Velmora.Presentation/Play/Scene/PlayViewController.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

PlayViewController::PlayViewController() {
    SetTemplateName("PlayView");
    RegisterAction("OnTapPause", [this] {
        if (delegate_ != nullptr) delegate_->OnTapPause();
    });
}

void PlayViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    PlayView* view = ActualView();
    if (view->feverDecoration != nullptr) view->feverDecoration->Owner().SetActive(fever_);
    if (onViewLoaded_) onViewLoaded_(*this);
}

void PlayViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    if (delegate_ != nullptr) delegate_->OnPlayViewShowEnd();
}

void PlayViewController::TriggerFever(bool on) {
    fever_ = on;
    if (!IsViewLoaded()) return;
    if (auto* decoration = ActualView()->feverDecoration) decoration->Owner().SetActive(on);
}

}  // namespace Velmora::Presentation
