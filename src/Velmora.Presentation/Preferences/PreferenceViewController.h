#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Domain/Entities/Language.h"
#include "Velmora.Presentation/Preferences/PreferenceView.h"

namespace Foundation {
class IClock;
}
namespace Platform {
class Keyboard;
class PreferenceStore;
}  // namespace Platform

namespace Velmora::Presentation {

class IPreferenceViewDelegate;
class IPreferenceViewModel;
class ISEPlayable;
class KeyBindingPreference;
class DesktopSettings;
class IWindowControl;

// What the desktop additions of the screen work with; any of them may be missing (the screen
// then leaves its part alone).
struct PreferenceDesktop {
    // What the two below read and write; kept alive as long as they are.
    std::shared_ptr<Platform::PreferenceStore> store;
    std::shared_ptr<KeyBindingPreference> keyBindings;
    std::shared_ptr<DesktopSettings> settings;
    std::shared_ptr<IWindowControl> window;
    // The output devices to choose from; the system's default ("") is always offered first.
    std::vector<std::string> audioDevices;
    Platform::Keyboard* keyboard = nullptr;
    const Foundation::IClock* clock = nullptr;
};

// The preferences screen. The view follows the model, and only then does the screen listen to
// its controls, so loading it stores nothing.
class PreferenceViewController : public UIKit::UIViewController<PreferenceView> {
public:
    PreferenceViewController(std::shared_ptr<IPreferenceViewDelegate> viewDelegate, std::shared_ptr<ISEPlayable> se,
                             PreferenceDesktop desktop = {});

    void ViewDidLoad() override;
    // What the view and the keys were followed for goes with the view.
    void ViewDidUnload() override;
    std::string ControllerTypeName() const override { return "Velmora::Presentation::PreferenceViewController"; }

    void OnTapJapanese() { ChangeLanguage(Velmora::Language::Japanese); }
    void OnTapChineseTraditional() { ChangeLanguage(Velmora::Language::ChineseTraditional); }
    void OnTapEnglish() { ChangeLanguage(Velmora::Language::English); }
    void OnWindowMode();
    void OnWindowSize();
    void OnAudioDevice();
    void OnKeyBindings();
    void OnCalibrate();

private:
    void ChangeLanguage(Velmora::Language language);
    void Follow(PreferenceView& view);
    void Listen(PreferenceView& view);
    void ShowDesktop();

    std::shared_ptr<IPreferenceViewDelegate> viewDelegate;
    std::shared_ptr<ISEPlayable> se;
    Velmora::Language currentLanguague = Velmora::Language::English;
    PreferenceDesktop desktop_;
    std::shared_ptr<IPreferenceViewModel> model_;
    // Set while the view follows the model, so a toggle moved by the model is not taken for the player's.
    bool following_ = false;
    Foundation::CompositeSubscription subscriptions_;  // last: dropped before what the callbacks touch
};

}  // namespace Velmora::Presentation
