#include "Velmora.Presentation/Play/Scene/PlayViewController.h"

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Presentation {

namespace {

const char* JudgementKey(NoteResult result) {
    switch (result) {
        case NoteResult::Perfect:
            return "play_judgement_perfect";
        case NoteResult::Great:
            return "play_judgement_great";
        case NoteResult::Good:
            return "play_judgement_good";
        case NoteResult::Bad:
            return "play_judgement_bad";
        case NoteResult::Miss:
            return "play_judgement_miss";
        default:
            return nullptr;
    }
}

}  // namespace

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
    if (view->judgementLabel != nullptr) view->judgementLabel->SetText("");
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

void PlayViewController::ShowJudgement(NoteResult result) {
    const char* key = JudgementKey(result);
    if (key == nullptr || !IsViewLoaded()) return;
    if (auto* label = ActualView()->judgementLabel) label->SetText(LocalizeHelper::Get(key));
}

}  // namespace Velmora::Presentation
