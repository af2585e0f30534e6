#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Velmora.Presentation/Play/Input/KeyBindings.h"

namespace Velmora::Presentation {

// The "press a key" capture of the key binding panel: one slot (a lane's press or flick key)
// waits for a key; a key another slot holds is refused, so the play never has one key on two
// lanes. The editor only edits; the panel saves what it holds.
class KeyBindingEditor {
public:
    enum class Outcome {
        Assigned,   // the slot has the key now (or had it already)
        Conflict,   // another slot has the key: nothing changed
        Reserved,   // a key the menus need (Tab, Enter): nothing changed
        Cancelled,  // Escape: the capture ends, nothing changed
        NotCapturing,
    };
    struct Result {
        Outcome outcome = Outcome::NotCapturing;
        std::size_t slot = 0;
        std::size_t conflictingSlot = 0;  // with Conflict
    };

    explicit KeyBindingEditor(KeyBindings bindings) : bindings_(bindings) {}

    const KeyBindings& Bindings() const { return bindings_; }
    void SetBindings(const KeyBindings& bindings);

    void BeginCapture(std::size_t slot);
    void CancelCapture() { capturing_.reset(); }
    std::optional<std::size_t> Capturing() const { return capturing_; }
    // A key pressed while a slot waits. A refused key leaves the slot waiting for another.
    Result Press(int key);

    // Which slot holds the key, if any.
    std::optional<std::size_t> SlotOf(int key) const;
    static bool IsReserved(int key);

private:
    KeyBindings bindings_;
    std::optional<std::size_t> capturing_;
};

// The key as the panel shows it ("Z", "Left Shift").
std::string KeyLabel(int key);

}  // namespace Velmora::Presentation
