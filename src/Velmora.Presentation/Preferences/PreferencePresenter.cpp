/*
 * Carries out what the preferences screen asks for. Numbers are rounded or clamped, stored through
 * the use case and then set on the view model, so both hold the same value. Other screens are
 * opened through the wire frames. A language change goes through an alert and ends in a restart
 * instead of updating the view model.
 */
#include "Velmora.Presentation/Preferences/PreferencePresenter.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Log.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::Presentation {

namespace {

// Steps of 0.1 added up in float drift (5.0 + 0.1 × 3 = 5.3000002); the stored value stays on
// the tenth the screen shows.
float OnTenth(float value) {
    return std::round(value * 10.0f) / 10.0f;
}

}  // namespace

PreferencePresenter::PreferencePresenter(std::shared_ptr<IPreferenceUseCase> useCase,
                                         std::shared_ptr<IHomeSceneWireFrame> wireFrame,
                                         std::shared_ptr<IApplicationiWireFrame> applicationWireFrame,
                                         std::shared_ptr<IBGMPlayable> bgm, UrlOpener openUrl)
    : useCase(std::move(useCase)),
      wireFrame(std::move(wireFrame)),
      applicationWireFrame(std::move(applicationWireFrame)),
      bgm(std::move(bgm)),
      openUrl(std::move(openUrl)) {}

std::shared_ptr<IPreferenceViewModel> PreferencePresenter::GetOptionViewModel() {
    // Each call builds a new model from the stored preferences. Later changes are set on the
    // newest one, so a caller still holding an earlier model no longer sees them.
    viewModel = std::make_shared<PreferenceViewModel>(*useCase->GetPreferences());
    return viewModel;
}

IPreferenceViewModel& PreferencePresenter::Model() {
    // Lets a setting be changed before the screen has asked for its model.
    if (!viewModel) GetOptionViewModel();
    return *viewModel;
}

void PreferencePresenter::StepNotesSpeed(float step) {
    // The clamp comes after the rounding, so the limits hold exactly: a step of 1 from 10.5 gives
    // 11.5, which is held at 11.
    const float value = std::clamp(OnTenth(Model().NotesSpeed().Value() + step), MinNotesSpeed, MaxNotesSpeed);
    useCase->UpdateNotesSpeedLevel(value);
    Model().NotesSpeed().SetValue(value);
}

void PreferencePresenter::StoreTapTiming(float value) {
    // One limit serves both signs: 0.5 less than -30 is -30.5, which is held at -30.
    const float clamped = std::clamp(OnTenth(value), -MaxTapTiming, MaxTapTiming);
    useCase->UpdateTapTiming(clamped);
    Model().TapTiming().SetValue(clamped);
}

void PreferencePresenter::OnCutInToggled(bool value) {
    useCase->UpdateCutInEnabled(value);
    Model().CutInEnabled().SetValue(value);
}

void PreferencePresenter::OnSEVolumeChanged(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    useCase->UpdateSEVolume(clamped);
    Model().SEVolume().SetValue(clamped);
}

void PreferencePresenter::OnLanuageChange(Velmora::Language value) {
    // The callback holds its own shared pointers and not this, so it can still run after the
    // presenter is gone. The language is stored before Restart, so that the restarted game can
    // read the new one.
    wireFrame->ShowLanguageChangeAlert([useCase = useCase, bgm = bgm, application = applicationWireFrame, value] {
        useCase->SetLanguage(value);
        if (bgm) bgm->StopPreview();
        application->Restart();
    });
}

void PreferencePresenter::OnTermOfUse() {
    wireFrame->ShowTermsOfUse();
}

void PreferencePresenter::OnPrivacyPolicy() {
    const std::string url = Loc::Get("privacy_policy_url");
    // Without an opener the second test is skipped, and both failures end in the same warning in
    // the log.
    if (!openUrl || !openUrl(url)) Foundation::Log::Warning("could not open the privacy policy at \"{}\"", url);
}

void PreferencePresenter::OnReleaseNote() {
    wireFrame->ShowReleaseNote();
}

void PreferencePresenter::OnHowToPlay() {
    wireFrame->ShowTutorial();
}

void PreferencePresenter::OnLicense() {
    wireFrame->ShowLicense();
}

void PreferencePresenter::OnNotice() {
    applicationWireFrame->ShowAttention({});
}

void PreferencePresenter::OnBack() {
    wireFrame->Back();
}

}  // namespace Velmora::Presentation
