/*
 * Runs the preferences screen: it shows the model's values in the view and passes the player's
 * changes on to the delegate or the desktop settings. Actions registered by name in the
 * constructor cover the buttons, while toggles, slider and sound preview arrive through
 * subscriptions made in ViewDidLoad. Follow carries values from model to view and Listen carries
 * them back, with following_ keeping the first from setting off the second. The desktop handlers
 * store a choice, apply it to the window where that concerns it, and redraw through ShowDesktop.
 * Key binding and calibration open as modal screens of their own.
 */
#include "Velmora.Presentation/Preferences/PreferenceViewController.h"

#include <algorithm>

#include <fmt/format.h>

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Preferences/DesktopSettings.h"
#include "Velmora.Presentation/Preferences/IPreferenceViewDelegate.h"
#include "Velmora.Presentation/Preferences/KeyBindingsViewController.h"
#include "Velmora.Presentation/Preferences/TapCalibrationViewController.h"

namespace Velmora::Presentation {

namespace {

// A widget absent from the layout is skipped, so callers need not check for it.
void SetText(Platform::Text* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

void Mark(Platform::GameObject* marker, bool on) {
    if (marker != nullptr) marker->SetActive(on);
}

}  // namespace

// The delegate is required, as it is dereferenced here; the sound and the desktop parts are tested
// where they are used.
PreferenceViewController::PreferenceViewController(std::shared_ptr<IPreferenceViewDelegate> viewDelegate,
                                                   std::shared_ptr<ISEPlayable> se, PreferenceDesktop desktop)
    : viewDelegate(std::move(viewDelegate)), se(std::move(se)), desktop_(std::move(desktop)) {
    // The this-> matters: the parameter of the same name has been moved from and is null by now.
    // The actions below hold a plain reference, which stays valid because the member shares
    // ownership of the delegate.
    auto& d = *this->viewDelegate;
    RegisterAction("OnTapNotesSpeedWind", [&d] { d.OnTapNotesSpeedWind(); });
    RegisterAction("OnTapNotesSpeedFastWind", [&d] { d.OnTapNotesSpeedFastWind(); });
    RegisterAction("OnTapNotesSpeedForward", [&d] { d.OnTapNotesSpeedForward(); });
    RegisterAction("OnTapNotesSpeedFastForward", [&d] { d.OnTapNotesSpeedFastForward(); });
    RegisterAction("OnTapTimingMinus", [&d] { d.OnTapTimingMinus(); });
    RegisterAction("OnTapTimingPlus", [&d] { d.OnTapTimingPlus(); });
    RegisterAction("OnHowToPlay", [&d] { d.OnHowToPlay(); });
    RegisterAction("OnLicense", [&d] { d.OnLicense(); });
    RegisterAction("OnBack", [&d] { d.OnBack(); });
    RegisterAction("OnNotice", [&d] { d.OnNotice(); });
    RegisterAction("OnTermOfUse", [&d] { d.OnTermOfUse(); });
    RegisterAction("OnPrivacyPolicy", [&d] { d.OnPrivacyPolicy(); });
    RegisterAction("OnReleaseNote", [&d] { d.OnReleaseNote(); });
    RegisterAction("OnTapJapanese", &PreferenceViewController::OnTapJapanese);
    RegisterAction("OnTapChineseTraditional", &PreferenceViewController::OnTapChineseTraditional);
    RegisterAction("OnTapEnglish", &PreferenceViewController::OnTapEnglish);
    RegisterAction("OnWindowMode", &PreferenceViewController::OnWindowMode);
    RegisterAction("OnWindowSize", &PreferenceViewController::OnWindowSize);
    RegisterAction("OnAudioDevice", &PreferenceViewController::OnAudioDevice);
    RegisterAction("OnKeyBindings", &PreferenceViewController::OnKeyBindings);
    RegisterAction("OnCalibrate", &PreferenceViewController::OnCalibrate);
}

void PreferenceViewController::ViewDidUnload() {
    // The callbacks hold a reference to the view, so they are dropped before the base class
    // unloads it.
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

void PreferenceViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    PreferenceView& view = *ActualView();
    // The model has to be in place before Follow, which subscribes to its values without a null
    // check.
    model_ = viewDelegate->GetOptionViewModel();
    currentLanguague = model_->Language();
    Mark(view.japaneseToggle, currentLanguague == Velmora::Language::Japanese);
    Mark(view.chineseToggle, currentLanguague == Velmora::Language::ChineseTraditional);
    Mark(view.englishToggle, currentLanguague == Velmora::Language::English);
    // Follow comes before Listen so that values set on the controls while filling the screen reach
    // no listener that would store them.
    Follow(view);
    Listen(view);
    ShowDesktop();
}

void PreferenceViewController::Follow(PreferenceView& view) {
    subscriptions_ += model_->NotesSpeed().Subscribe(
        [&view](const float& value) { SetText(view.notesSpeedValueText, fmt::format("{:.1f}", value)); });
    subscriptions_ += model_->TapTiming().Subscribe(
        [&view](const float& value) { SetText(view.tapTimingText, fmt::format("{:.1f}", value)); });
    // One stored value drives two opposite toggles: true sets the first on and the second off. The
    // flag covers both calls, since either may report a change.
    subscriptions_ += model_->CutInEnabled().Subscribe([this, &view](const bool& value) {
        following_ = true;
        if (view.cutInOnToggle != nullptr) view.cutInOnToggle->SetIsOn(value);
        if (view.cutInOffToggle != nullptr) view.cutInOffToggle->SetIsOn(!value);
        following_ = false;
    });
    subscriptions_ += model_->SEVolume().Subscribe([this, &view](const float& value) {
        // The model's volume is a fraction while the text is a whole percentage: 0.35 is shown as
        // 35. The slider takes the fraction itself through its normalized value.
        SetText(view.tapSEVolText, fmt::format("{:.0f}", value * 100.0f));
        following_ = true;
        if (view.tapSEVolSlider != nullptr) view.tapSEVolSlider->SetNormalizedValue(value);
        following_ = false;
    });
}

void PreferenceViewController::Listen(PreferenceView& view) {
    // Only the toggle switched on speaks: the one switched off by the same tap says nothing,
    // so the stored value is always the one whose toggle is on.
    auto listen = [this](Platform::Toggle* toggle, bool meaning) {
        if (toggle == nullptr) return;
        subscriptions_ += toggle->ValueChanged().Subscribe([this, meaning](const bool& isOn) {
            // Tapping the "off" toggle makes it report true, which sends false to the delegate,
            // while the "on" toggle reports false and stops here. The same test stops changes made
            // by Follow, so they bring neither a sound nor a store.
            if (following_ || !isOn) return;
            if (se) se->PlayTap();
            viewDelegate->OnCutInToggled(meaning);
        });
    };
    listen(view.cutInOnToggle, true);
    listen(view.cutInOffToggle, false);
    if (view.tapSEVolSlider != nullptr) {
        subscriptions_ += view.tapSEVolSlider->ValueChanged().Subscribe([this](const float& value) {
            // The raw slider value is on a scale of 100, unlike the normalized one set in Follow:
            // a raw 35 goes to the delegate as 0.35.
            if (!following_) viewDelegate->OnSEVolumeChanged(value / 100.0f);
        });
    }
    subscriptions_ += view.TapPreviewSe().Subscribe([this](const Foundation::Unit&) {
        if (se) se->PreviewTap();
    });
}

// Tapping the language already in use does nothing. The current language and its marker are left
// as loaded, since a change restarts the game.
void PreferenceViewController::ChangeLanguage(Velmora::Language language) {
    if (language == currentLanguague) return;
    viewDelegate->OnLanuageChange(language);
}

// Reads everything back from the settings instead of taking the new value from the caller, so the
// texts show what was stored. Without settings the texts keep what the layout gave them. The view
// must be loaded.
void PreferenceViewController::ShowDesktop() {
    PreferenceView& view = *ActualView();
    if (!desktop_.settings) return;
    const DesktopSettings& settings = *desktop_.settings;
    SetText(view.windowModeText,
            Loc::Get(settings.Mode() == WindowMode::FullScreen ? "prefs_window_fullscreen" : "prefs_window_windowed"));
    const WindowSize size = settings.Size();
    SetText(view.windowSizeText, fmt::format("{} × {}", size.width, size.height));
    const std::string device = settings.AudioDevice();
    SetText(view.audioDeviceText, device.empty() ? Loc::Get("prefs_audio_default") : device);
}

void PreferenceViewController::OnWindowMode() {
    if (!desktop_.settings) return;
    DesktopSettings& settings = *desktop_.settings;
    settings.SetMode(settings.Mode() == WindowMode::FullScreen ? WindowMode::Windowed : WindowMode::FullScreen);
    // Mode and size are read again after the store, so the window gets the values the settings now
    // hold. Without a window control the choice is still stored and shown.
    if (desktop_.window) desktop_.window->Apply(settings.Mode(), settings.Size());
    ShowDesktop();
}

void PreferenceViewController::OnWindowSize() {
    if (!desktop_.settings) return;
    DesktopSettings& settings = *desktop_.settings;
    const auto choices = WindowSizeChoices();
    const auto at = std::find(choices.begin(), choices.end(), settings.Size());
    // Steps to the next size and wraps from the last to the first. A stored size that is not among
    // the choices also leads to the first. The list must not be empty, because the result is
    // dereferenced.
    const auto next = (at == choices.end() || at + 1 == choices.end()) ? choices.begin() : at + 1;
    settings.SetSize(*next);
    // In full screen mode the stored mode goes along unchanged, so choosing a size does not bring
    // the window out of full screen.
    if (desktop_.window) desktop_.window->Apply(settings.Mode(), settings.Size());
    ShowDesktop();
}

void PreferenceViewController::OnAudioDevice() {
    if (!desktop_.settings) return;
    // The list is rebuilt on each tap, with the default entry ahead of the named devices.
    std::vector<std::string> choices{""};
    for (const std::string& name : desktop_.audioDevices) {
        if (!name.empty()) choices.push_back(name);
    }
    const std::string current = desktop_.settings->AudioDevice();
    const auto at = std::find(choices.begin(), choices.end(), current);
    // With devices A and B the taps go default, A, B and back to default. A stored device that is
    // no longer connected is not found, so the next tap starts again at the default.
    const auto next = (at == choices.end() || at + 1 == choices.end()) ? choices.begin() : at + 1;
    desktop_.settings->SetAudioDevice(*next);
    ShowDesktop();
}

void PreferenceViewController::OnKeyBindings() {
    // Both are needed before the panel can be built: it takes the keyboard by reference, which a
    // null pointer cannot give. The sound may be missing.
    if (!desktop_.keyBindings || desktop_.keyboard == nullptr) return;
    PresentModally(std::make_shared<KeyBindingsViewController>(desktop_.keyBindings, *desktop_.keyboard, se), true);
}

// The calibration screen shares this screen's delegate, so a saved timing takes the same way out
// as the other settings. Keyboard and clock are borrowed and must outlive it.
void PreferenceViewController::OnCalibrate() {
    if (desktop_.keyboard == nullptr || desktop_.clock == nullptr) return;
    PresentModally(
        std::make_shared<TapCalibrationViewController>(viewDelegate, se, *desktop_.keyboard, *desktop_.clock), true);
}

}  // namespace Velmora::Presentation
