#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Preferences/KeyBindingEditor.h"
#include "Velmora.Presentation/Preferences/KeyBindingsView.h"

namespace Platform {
class Keyboard;
struct KeyEvent;
}  // namespace Platform

namespace Velmora::Presentation {

class ISEPlayable;
class KeyBindingPreference;

// The play's keys: a slot's button waits for a key ("press a key"), a key another slot holds is
// refused with a message, and every accepted key is stored at once. While a slot waits the panel
// takes no other input, and Escape ends the wait instead of closing the panel.
class KeyBindingsViewController : public UIKit::UIViewController<KeyBindingsView> {
public:
    KeyBindingsViewController(std::shared_ptr<KeyBindingPreference> preference, Platform::Keyboard& keyboard,
                              std::shared_ptr<ISEPlayable> se);

    void ViewDidLoad() override;
    // What the view and the keys were followed for goes with the view.
    void ViewDidUnload() override;
    std::string ControllerTypeName() const override { return "Velmora::Presentation::KeyBindingsViewController"; }

    void BeginCapture(std::size_t slot);
    void OnResetKeys();
    void OnCloseKeys();
    const KeyBindingEditor& Editor() const { return editor_; }

private:
    void OnKeyDown(const Platform::KeyEvent& key);
    void EndCapture();
    void ShowKeys();
    void Say(std::string message);

    std::shared_ptr<KeyBindingPreference> preference_;
    Platform::Keyboard& keyboard_;
    std::shared_ptr<ISEPlayable> se_;
    KeyBindingEditor editor_;
    // The Enter or Space that pressed the slot's button is still down: its own press is not the key.
    std::optional<int> startKey_;
    Foundation::CompositeSubscription subscriptions_;
};

// "Lane 3 press" in the game's language.
std::string LocalizedSlotName(std::size_t slot);

}  // namespace Velmora::Presentation
