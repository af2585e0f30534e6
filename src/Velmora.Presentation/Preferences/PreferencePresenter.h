/*
 * Declares the presenter behind the preferences screen and turns its step buttons into signed
 * amounts. The speed taps all go through StepNotesSpeed, and the timing taps and the calibration
 * result through StoreTapTiming, so rounding and limits are applied in one place for each setting.
 * The view model is shared with the screen.
 */
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Velmora.Domain/UseCases/Preference/IPreferenceUseCase.h"
#include "Velmora.Presentation/Preferences/IPreferenceViewDelegate.h"

namespace Velmora::Presentation {

class IHomeSceneWireFrame;
class IApplicationiWireFrame;
class IBGMPlayable;

// The preferences screen's presenter: every change is stored at once, then shown.
class PreferencePresenter final : public IPreferenceViewDelegate {
public:
    static constexpr float MinNotesSpeed = 1.0f;
    static constexpr float MaxNotesSpeed = 11.0f;
    // The limit in both directions: the timing runs from -30 to 30.
    static constexpr float MaxTapTiming = 30.0f;

    // Opens an address the localisation table gives; false when it could not.
    using UrlOpener = std::function<bool(std::string_view url)>;

    PreferencePresenter(std::shared_ptr<IPreferenceUseCase> useCase, std::shared_ptr<IHomeSceneWireFrame> wireFrame,
                        std::shared_ptr<IApplicationiWireFrame> applicationWireFrame, std::shared_ptr<IBGMPlayable> bgm,
                        UrlOpener openUrl);

    void OnTapNotesSpeedWind() override { StepNotesSpeed(-0.1f); }
    void OnTapNotesSpeedFastWind() override { StepNotesSpeed(-1.0f); }
    void OnTapNotesSpeedForward() override { StepNotesSpeed(0.1f); }
    void OnTapNotesSpeedFastForward() override { StepNotesSpeed(1.0f); }
    // Half steps keep to the tenths StoreTapTiming rounds to, so a calibrated 0.3 goes to 0.8 and
    // then 1.3.
    void OnTapTimingMinus() override { StoreTapTiming(Model().TapTiming().Value() - 0.5f); }
    void OnTapTimingPlus() override { StoreTapTiming(Model().TapTiming().Value() + 0.5f); }
    void OnLanuageChange(Velmora::Language value) override;
    void OnTermOfUse() override;
    void OnPrivacyPolicy() override;
    void OnReleaseNote() override;
    std::shared_ptr<IPreferenceViewModel> GetOptionViewModel() override;
    void OnCutInToggled(bool value) override;
    void OnHowToPlay() override;
    void OnLicense() override;
    void OnNotice() override;
    void OnBack() override;
    void OnSEVolumeChanged(float value) override;
    // A calibrated value replaces the current one instead of being added to it; 12.34 is stored as
    // 12.3.
    void OnTapTimingCalibrated(float value) override { StoreTapTiming(value); }

private:
    IPreferenceViewModel& Model();
    // Takes the amount to add, while StoreTapTiming takes the new value itself.
    void StepNotesSpeed(float step);
    void StoreTapTiming(float value);

    std::shared_ptr<IPreferenceUseCase> useCase;
    std::shared_ptr<IHomeSceneWireFrame> wireFrame;
    std::shared_ptr<IApplicationiWireFrame> applicationWireFrame;
    // May be null, so it is tested before use.
    std::shared_ptr<IBGMPlayable> bgm;
    UrlOpener openUrl;
    // Null until GetOptionViewModel or Model first builds it; read it through Model().
    std::shared_ptr<IPreferenceViewModel> viewModel;
};

}  // namespace Velmora::Presentation
