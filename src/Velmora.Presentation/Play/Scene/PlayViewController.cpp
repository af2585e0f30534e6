/*
 * Runs the view over the notes: it passes the pause tap and the end of the appearance to the
 * delegate, and shows or hides the fever decoration. `fever_` holds the wanted state, while
 * `warming_` marks a decoration that is switched on only to be prepared. Ending the warm-up
 * settles the decoration back to `fever_`.
 */
#include "Velmora.Presentation/Play/Scene/PlayViewController.h"

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Velmora::Presentation {

PlayViewController::PlayViewController() {
    SetTemplateName("PlayView");
    // The delegate is read at the tap, not captured here, so it can be set after construction.
    RegisterAction("OnTapPause", [this] {
        if (delegate_ != nullptr) delegate_->OnTapPause();
    });
}

void PlayViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    PlayView* view = ActualView();
    // The fever may have been switched before the view loaded; the remembered state is applied
    // now.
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
    // Restores the alpha first; otherwise a fever starting during the warm-up would show the
    // decoration at its faint value. The next line is still needed for when no warm-up is running.
    EndWarmUp();
    if (auto* decoration = ActualView()->feverDecoration) decoration->Owner().SetActive(on);
}

void PlayViewController::BeginWarmUp() {
    // A decoration already on for the fever must not be dimmed. A second call while warming would
    // save the faint alpha as the resting one, and the decoration would stay faint.
    if (!IsViewLoaded() || fever_ || warming_) return;
    Platform::RectTransform* decoration = ActualView()->feverDecoration;
    if (decoration == nullptr) return;
    auto* group = decoration->Owner().GetComponent<Platform::CanvasGroup>();
    if (group == nullptr) group = &decoration->Owner().AddComponent<Platform::CanvasGroup>();
    restingAlpha_ = group->Alpha();
    // The alpha drops before the object is switched on, so it is not drawn at full strength.
    group->SetAlpha(HudOverlayController<PlayView>::kWarmUpAlpha);
    decoration->Owner().SetActive(true);
    warming_ = true;
}

void PlayViewController::EndWarmUp() {
    if (!warming_ || !IsViewLoaded()) return;
    warming_ = false;
    Platform::RectTransform* decoration = ActualView()->feverDecoration;
    if (decoration == nullptr) return;
    if (auto* group = decoration->Owner().GetComponent<Platform::CanvasGroup>()) group->SetAlpha(restingAlpha_);
    // Not simply off: when TriggerFever(true) ends the warm-up, `fever_` is already true and the
    // decoration stays on.
    decoration->Owner().SetActive(fever_);
}

}  // namespace Velmora::Presentation
