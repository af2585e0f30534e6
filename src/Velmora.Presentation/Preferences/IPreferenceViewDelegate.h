/*
 * Declares the calls through which the preferences screen reports taps and new values, with no
 * code of its own. The speed and timing taps carry no amount, so the step sizes and limits belong
 * to the implementer. The view model comes from the same interface and is shared with the caller.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/Entities/Language.h"
#include "Velmora.Presentation/Preferences/PreferenceViewModel.h"

namespace Velmora::Presentation {

// What the preferences screen asks of its presenter.
class IPreferenceViewDelegate {
public:
    virtual ~IPreferenceViewDelegate() = default;
    // Wind lowers the notes speed and Forward raises it, the Fast pair by a larger step.
    virtual void OnTapNotesSpeedWind() = 0;
    virtual void OnTapNotesSpeedFastWind() = 0;
    virtual void OnTapNotesSpeedForward() = 0;
    virtual void OnTapNotesSpeedFastForward() = 0;
    virtual void OnTapTimingMinus() = 0;
    virtual void OnTapTimingPlus() = 0;
    virtual void OnLanuageChange(Velmora::Language value) = 0;
    virtual void OnTermOfUse() = 0;
    virtual void OnPrivacyPolicy() = 0;
    virtual void OnReleaseNote() = 0;
    virtual std::shared_ptr<IPreferenceViewModel> GetOptionViewModel() = 0;
    virtual void OnCutInToggled(bool value) = 0;
    virtual void OnHowToPlay() = 0;
    virtual void OnLicense() = 0;
    virtual void OnNotice() = 0;
    virtual void OnBack() = 0;
    virtual void OnSEVolumeChanged(float value) = 0;
    // The calibration screen's result, within the tap timing's range.
    virtual void OnTapTimingCalibrated(float value) = 0;
};

}  // namespace Velmora::Presentation
