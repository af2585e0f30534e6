/*
 * Runs the key binding panel by feeding key-down events to a KeyBindingEditor and showing what it
 * answers. A slot's button starts a capture, which turns off the view's input and its back key.
 * OnKeyDown then passes keys on until one is assigned, and saved at once, or Escape cancels.
 * EndCapture turns the view's input on again, while the back key waits for the next key release.
 * The key subscriptions last from ViewDidLoad to ViewDidUnload.
 */
#include "Velmora.Presentation/Preferences/KeyBindingsViewController.h"

#include <SDL_keycode.h>

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/UIViewContext.h"
#include "Velmora.Presentation/Assets/Loc.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"

namespace Velmora::Presentation {

namespace {
const Platform::Color kSlotIdle = Platform::Color::FromHex("#2d3474");
const Platform::Color kSlotWaiting = Platform::Color::FromHex("#4c5cff");
}  // namespace

void KeyBindingsView::DescribeFields(Platform::FieldTable<KeyBindingsView>& t) {
    t.Field("slotTexts", &KeyBindingsView::slotTexts)
        .Field("slotBacks", &KeyBindingsView::slotBacks)
        .Field("messageText", &KeyBindingsView::messageText)
        .Field("controllerText", &KeyBindingsView::controllerText)
        .Field("context", &KeyBindingsView::context);
}

// Slots 0 to 5 are presses and the next six are flicks, with lanes counted from 1: slot 8 is a
// flick, and 8 % 6 + 1 gives lane 3.
std::string LocalizedSlotName(std::size_t slot) {
    return Loc::Format(slot < 6 ? "prefs_keys_slot_press" : "prefs_keys_slot_flick", static_cast<int>(slot % 6 + 1));
}

// The editor loads through preference_ because the parameter has been moved from by then. This
// relies on preference_ being declared before editor_ in the class.
KeyBindingsViewController::KeyBindingsViewController(std::shared_ptr<KeyBindingPreference> preference,
                                                     Platform::Keyboard& keyboard, std::shared_ptr<ISEPlayable> se)
    : preference_(std::move(preference)), keyboard_(keyboard), se_(std::move(se)), editor_(preference_->Load()) {
    for (std::size_t slot = 0; slot < KeyBindings::Count; ++slot) {
        // The actions are named OnSlot0, OnSlot1 and so on. The slot is captured by value, as the
        // loop variable is gone when a button fires.
        RegisterAction("OnSlot" + std::to_string(slot), [this, slot] { BeginCapture(slot); });
    }
    RegisterAction("OnResetKeys", &KeyBindingsViewController::OnResetKeys);
    RegisterAction("OnCloseKeys", &KeyBindingsViewController::OnCloseKeys);
}

void KeyBindingsViewController::ViewDidUnload() {
    // The handlers use the view, so they are dropped before the base class does its unloading.
    subscriptions_.Dispose();
    UIViewController::ViewDidUnload();
}

void KeyBindingsViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    KeyBindingsView& view = *ActualView();
    if (view.controllerText != nullptr) view.controllerText->SetText(Loc::Get("prefs_keys_controller_layout"));
    subscriptions_ += keyboard_.KeyDown().Subscribe([this](const Platform::KeyEvent& key) { OnKeyDown(key); });
    subscriptions_ += keyboard_.KeyUp().Subscribe([this](const Platform::KeyEvent& key) {
        // Once released, the key that pressed the button counts like any other, so a second press
        // of Space can be assigned to the slot.
        if (startKey_ == key.key) startKey_.reset();
        // Escape's own press ended the wait; only once it is up may the back key close the panel.
        if (!editor_.Capturing() && ActualView()->context != nullptr) ActualView()->context->EnableEscape = true;
    });
    ShowKeys();
    Say(Loc::Get("prefs_keys_hint"));
}

void KeyBindingsViewController::BeginCapture(std::size_t slot) {
    if (se_) se_->PlayTap();
    editor_.BeginCapture(slot);
    startKey_.reset();
    // A button pressed from the keyboard leaves its key held down. Without this note OnKeyDown
    // could take that key for the answer: Space would be assigned, Enter refused as reserved.
    for (int key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
        if (keyboard_.IsHeld(key)) startKey_ = key;
    }
    KeyBindingsView& view = *ActualView();
    view.SetInteractable(false);
    if (view.context != nullptr) view.context->EnableEscape = false;
    ShowKeys();
    Say(Loc::Format("prefs_keys_waiting", LocalizedSlotName(slot)));
}

// Leaves EnableEscape as it is; the KeyUp handler set up in ViewDidLoad turns it on again.
void KeyBindingsViewController::EndCapture() {
    ActualView()->SetInteractable(true);
    ShowKeys();
}

void KeyBindingsViewController::OnKeyDown(const Platform::KeyEvent& key) {
    // A repeat comes from a key that is still held, not from a new press, so it does not answer
    // the wait.
    if (!IsViewLoaded() || !editor_.Capturing() || key.repeat) return;
    if (startKey_ == key.key) return;
    const KeyBindingEditor::Result result = editor_.Press(key.key);
    switch (result.outcome) {
        case KeyBindingEditor::Outcome::Assigned:
            preference_->Save(editor_.Bindings());
            EndCapture();
            Say(Loc::Format("prefs_keys_assigned", KeyLabel(key.key), LocalizedSlotName(result.slot)));
            break;
        // Conflict and Reserved skip EndCapture: the editor still waits, so the view's input stays
        // off and the player can try another key.
        case KeyBindingEditor::Outcome::Conflict:
            Say(Loc::Format("prefs_keys_conflict", KeyLabel(key.key), LocalizedSlotName(result.conflictingSlot)));
            break;
        case KeyBindingEditor::Outcome::Reserved:
            Say(Loc::Format("prefs_keys_reserved", KeyLabel(key.key)));
            break;
        case KeyBindingEditor::Outcome::Cancelled:
            EndCapture();
            Say(Loc::Get("prefs_keys_cancelled"));
            break;
        case KeyBindingEditor::Outcome::NotCapturing:
            break;
    }
}

void KeyBindingsViewController::OnResetKeys() {
    if (se_) se_->PlayTap();
    preference_->Reset();
    // SetBindings also drops a wait in progress, and it has to come before EndCapture, which
    // redraws the slots from the editor.
    editor_.SetBindings(KeyBindings::Default());
    EndCapture();
    Say(Loc::Get("prefs_keys_reset_done"));
}

void KeyBindingsViewController::OnCloseKeys() {
    if (editor_.Capturing()) return;
    if (se_) se_->PlayTap();
    Dismiss(true);
}

void KeyBindingsViewController::ShowKeys() {
    KeyBindingsView& view = *ActualView();
    const auto waiting = editor_.Capturing();
    for (std::size_t slot = 0; slot < KeyBindings::Count; ++slot) {
        // An empty optional equals no slot, so with nothing waiting all slots show their key in
        // the idle colour.
        const bool isWaiting = waiting == slot;
        // The template may list fewer texts or backs than there are slots, or leave entries null;
        // those are skipped.
        if (slot < view.slotTexts.size() && view.slotTexts[slot] != nullptr) {
            view.slotTexts[slot]->SetText(isWaiting ? std::string("…")
                                                    : KeyLabel(editor_.Bindings().Bindings[slot].Key));
        }
        if (slot < view.slotBacks.size() && view.slotBacks[slot] != nullptr) {
            view.slotBacks[slot]->SetColor(isWaiting ? kSlotWaiting : kSlotIdle);
        }
    }
}

void KeyBindingsViewController::Say(std::string message) {
    if (KeyBindingsView* view = ActualView(); view != nullptr && view->messageText != nullptr) {
        view->messageText->SetText(std::move(message));
    }
}

}  // namespace Velmora::Presentation
