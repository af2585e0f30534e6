#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Preferences/TapCalibration.h"
#include "Velmora.Presentation/Preferences/TapCalibrationView.h"

namespace Foundation {
class IClock;
}
namespace Platform {
class Keyboard;
struct KeyEvent;
}  // namespace Platform

namespace Velmora::Presentation {

class IPreferenceViewDelegate;
class ISEPlayable;

// Tap along to a steady click (the play's tap sound, through the audio engine) for twenty
// beats; the estimate and its spread are shown, and saving stores it as the tap timing.
class TapCalibrationViewController : public UIKit::UIViewController<TapCalibrationView> {
public:
    TapCalibrationViewController(std::shared_ptr<IPreferenceViewDelegate> viewDelegate, std::shared_ptr<ISEPlayable> se,
                                 Platform::Keyboard& keyboard, const Foundation::IClock& clock);

    void ViewDidLoad() override;
    // What the view and the keys were followed for goes with the view.
    void ViewDidUnload() override;
    std::string ControllerTypeName() const override { return "Velmora::Presentation::TapCalibrationViewController"; }

    void OnStartCalibration();
    void OnSaveCalibration();
    void OnCloseCalibration();
    // A tap at `time` on the loop clock.
    void Tap(double time);
    const std::optional<TapCalibrationSession>& Session() const { return session_; }
    const std::optional<TapOffsetEstimate>& Estimate() const { return estimate_; }

    // The pause before the first click, to get ready.
    static constexpr double LeadIn = 1.0;

private:
    void OnFrame();
    void OnKeyDown(const Platform::KeyEvent& key);
    void Finish();
    void ShowIdle(const std::string& result);

    std::shared_ptr<IPreferenceViewDelegate> viewDelegate_;
    std::shared_ptr<ISEPlayable> se_;
    Platform::Keyboard& keyboard_;
    const Foundation::IClock& clock_;
    std::optional<TapCalibrationSession> session_;
    std::optional<TapOffsetEstimate> estimate_;
    double lastClick_ = -1.0;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
