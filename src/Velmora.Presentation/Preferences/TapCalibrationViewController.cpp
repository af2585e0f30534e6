/*
 * Leads the player through a calibration run and offers the result for saving. Start creates a
 * session a short lead-in ahead of the clock; each frame then plays a due click, and presses from
 * the pad or keyboard go to the session as taps. When the session is over, Finish turns it into an
 * estimate, shows it and enables saving. A set session_ means a run is in progress, and a set
 * estimate_ means there is something to save.
 */
#include "Velmora.Presentation/Preferences/TapCalibrationViewController.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Foundation/Clock/Clock.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/UI/Button.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Preferences/IPreferenceViewDelegate.h"

namespace Velmora::Presentation {

namespace {

constexpr float kPulseFade = 0.18f;  // seconds a click's flash takes to fade

void SetText(Platform::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

void Enable(Platform::Button* button, bool on) {
    if (button != nullptr) button->SetInteractable(on);
}

}  // namespace

void TapCalibrationView::DescribeFields(Platform::FieldTable<TapCalibrationView>& t) {
    t.Field("beatText", &TapCalibrationView::beatText)
        .Field("resultText", &TapCalibrationView::resultText)
        .Field("pulse", &TapCalibrationView::pulse)
        .Field("tapPad", &TapCalibrationView::tapPad)
        .Field("startButton", &TapCalibrationView::startButton)
        .Field("saveButton", &TapCalibrationView::saveButton);
}

// Keyboard and clock are kept by reference, so both must outlive this screen.
TapCalibrationViewController::TapCalibrationViewController(std::shared_ptr<IPreferenceViewDelegate> viewDelegate,
                                                           std::shared_ptr<ISEPlayable> se,
                                                           Platform::Keyboard& keyboard,
                                                           const Foundation::IClock& clock)
    : viewDelegate_(std::move(viewDelegate)), se_(std::move(se)), keyboard_(keyboard), clock_(clock) {
    RegisterAction("OnStartCalibration", &TapCalibrationViewController::OnStartCalibration);
    RegisterAction("OnSaveCalibration", &TapCalibrationViewController::OnSaveCalibration);
    RegisterAction("OnCloseCalibration", &TapCalibrationViewController::OnCloseCalibration);
}

void TapCalibrationViewController::ViewDidUnload() {
    // Frame, pad and key callbacks all point at this controller, and OnFrame uses the view without
    // a check, so they end before the view is unloaded.
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

void TapCalibrationViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    TapCalibrationView& view = *ActualView();
    subscriptions_ += view.Frame().Subscribe([this](const Foundation::Unit&) { OnFrame(); });
    if (view.tapPad != nullptr) {
        // The press carries its own time, so a tap handled later in the frame is still measured
        // from when it happened.
        subscriptions_ += view.tapPad->Pressed().Subscribe([this](const double& time) { Tap(time); });
    }
    subscriptions_ += keyboard_.KeyDown().Subscribe([this](const Platform::KeyEvent& key) { OnKeyDown(key); });
    SetText(view.beatText, Loc::Format("prefs_calibration_beats", 0, TapCalibrationSession::DefaultBeats));
    ShowIdle(Loc::Get("prefs_calibration_intro"));
}

// The state between runs: start is open, and save follows whether an estimate exists. Callers
// therefore set estimate_ first.
void TapCalibrationViewController::ShowIdle(const std::string& result) {
    TapCalibrationView& view = *ActualView();
    SetText(view.resultText, result);
    Enable(view.startButton, true);
    Enable(view.saveButton, estimate_.has_value());
}

void TapCalibrationViewController::OnStartCalibration() {
    if (session_) return;
    // The old result goes as soon as a new run begins, so a run that ends with too few taps leaves
    // nothing to save.
    estimate_.reset();
    session_.emplace(clock_.Now() + LeadIn);
    // A negative time stands for no click yet and keeps the pulse dim through the lead-in.
    lastClick_ = -1.0;
    TapCalibrationView& view = *ActualView();
    Enable(view.startButton, false);
    Enable(view.saveButton, false);
    SetText(view.resultText, Loc::Get("prefs_calibration_listen"));
}

void TapCalibrationViewController::Tap(double time) {
    if (session_) session_->Tap(time);
}

void TapCalibrationViewController::OnKeyDown(const Platform::KeyEvent& key) {
    // Any key taps, but those the menus and the back key use.
    if (!IsViewLoaded() || !session_ || key.repeat || key.key == SDLK_ESCAPE || key.key == SDLK_TAB ||
        key.key == SDLK_AC_BACK)
        return;
    Tap(key.time);
}

void TapCalibrationViewController::OnFrame() {
    TapCalibrationView& view = *ActualView();
    const double now = clock_.Now();
    if (session_) {
        // At most one click is played per frame. It is recorded with this frame's time, not the
        // planned beat, so a late frame does not make the player's taps look late.
        if (session_->ClickDue(now)) {
            if (se_) se_->PreviewTap();
            session_->ClickPlayed(now);
            lastClick_ = now;
            SetText(view.beatText, Loc::Format("prefs_calibration_beats", session_->ClicksPlayed(), session_->Beats()));
        }
        // Checked after the click, so the last one is counted before the run can end. Finish
        // clears session_, which is not touched again in this frame.
        if (session_->IsFinished(now)) Finish();
    }
    if (view.pulse != nullptr) {
        // Half way through the fade, at 0.09 s, glow is 0.5 and the opacity 0.625. With no click
        // yet, or after the fade, it rests at 0.25.
        const float since = lastClick_ < 0.0 ? kPulseFade : static_cast<float>(now - lastClick_);
        const float glow = std::clamp(1.0f - since / kPulseFade, 0.0f, 1.0f);
        Platform::Color color = Platform::Color::FromHex("#5ce1ff");
        color.a = 0.25f + 0.75f * glow;
        view.pulse->SetColor(color);
    }
}

void TapCalibrationViewController::Finish() {
    const auto estimate = session_->Estimate();
    // Read before the session is reset, as the errors go with it. This counts every tap matched to
    // a click, including those the estimate may drop.
    const std::size_t taps = session_->Errors().size();
    session_.reset();
    estimate_ = estimate;
    if (!estimate) {
        ShowIdle(Loc::Format("prefs_calibration_too_few", static_cast<int>(taps)));
        return;
    }
    // The direction is chosen after rounding to milliseconds: -0.0124 s reads as 12 early, while
    // 0.0004 s becomes 0 and reads as on time.
    const int ms = static_cast<int>(std::lround(estimate->offsetSeconds * 1000.0));
    const int spread = static_cast<int>(std::lround(estimate->spreadSeconds * 1000.0));
    const std::string direction = ms > 0   ? Loc::Format("prefs_calibration_late", ms)
                                  : ms < 0 ? Loc::Format("prefs_calibration_early", -ms)
                                           : Loc::Get("prefs_calibration_on_time");
    ShowIdle(Loc::Format("prefs_calibration_result", direction, spread, static_cast<int>(estimate->used),
                         static_cast<int>(estimate->used + estimate->dropped),
                         fmt::format("{:+.1f}", estimate->TapTiming())));
}

void TapCalibrationViewController::OnSaveCalibration() {
    // The action can be invoked by name whatever the button's state, so the estimate is checked
    // here as well.
    if (!estimate_) return;
    if (se_) se_->PlayTap();
    viewDelegate_->OnTapTimingCalibrated(estimate_->TapTiming());
    Dismiss(true);
}

void TapCalibrationViewController::OnCloseCalibration() {
    if (se_) se_->PlayTap();
    // Closing during a run abandons it: no estimate is made and the delegate is not told.
    session_.reset();
    Dismiss(true);
}

}  // namespace Velmora::Presentation
