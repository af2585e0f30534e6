#pragma once

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Render/Painter.h"
#include "Platform/UI/FocusRing.h"
#include "Platform/UI/Selectable.h"

#include <optional>
#include <vector>

namespace Platform {

class Keyboard;
class UIRenderer;
struct KeyEvent;

// The keyboard's way through the UI, so that everything a pointer can use a keyboard can too:
//   Tab / Shift+Tab   next / previous selectable in reading order, round the end
//   arrow keys        the nearest selectable in that direction (a focused slider takes the
//                     keys along its own axis first); nothing there, nothing moves
//   Enter / Space     clicks the focused control as a pointer would (buttons click, toggles switch)
// Escape is left alone: it stays the back key (Keyboard::BackPressed).
//
// What a key can reach is what a pointer can: an active, interactable selectable whose centre
// a ray cast reaches first (so a modal window above a screen takes the keys to itself), or one
// in a scroll list whose list is reachable, which is scrolled into view when it takes focus.
// Reading order is the order of the templates (the tree), except inside a scroll list, where
// the rows on screen decide (cells that are reused sit in the tree in any order). With nothing
// focused, any move key focuses the first; Shift+Tab the last.
//
// Pointers and keys live side by side: hovering tints a control and leaves the focus alone;
// pressing a control while the keys have a focus moves the focus there (so Enter then means
// what was just touched), and pointer use alone never brings up the focus ring (FocusRing).
class FocusNavigator {
public:
    FocusNavigator(UIRenderer& renderer, Keyboard& keyboard);
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;
    ~FocusNavigator();

    Selectable* Focused() const { return focused_; }
    // Null clears the focus. A selectable in a scroll list is scrolled into view.
    void SetFocus(Selectable* selectable);

    void Next();
    void Previous();
    void Move(MoveDirection direction);
    // Clicks the focused control; false when nothing focused can take it.
    bool Activate();

    // What a key can reach now, in reading order.
    std::vector<Selectable*> Reachable();
    // The focused control's rectangle on screen (pixels, y down), the clip around it (its
    // scroll list's viewport) and its canvas's scale, while a key could reach it; nothing otherwise.
    struct Target {
        ScreenRect rect;
        std::optional<ScreenRect> clip;
        float scale = 1.0f;
    };
    std::optional<Target> FocusTarget() const;
    FocusRing& Ring() { return ring_; }

private:
    friend class Selectable;
    // A pointer pressed `selectable`: every navigator holding a focus moves it there.
    static void PointerPressed(Selectable& selectable);
    void Forget(Selectable& selectable);
    void OnKeyDown(const KeyEvent& event);
    bool IsReachable(const Selectable& selectable) const;
    Selectable* ReachableFocus() const;
    void Reveal(const Selectable& selectable);
    float ScreenHeight() const;

    UIRenderer& renderer_;
    Keyboard& keyboard_;
    Selectable* focused_ = nullptr;
    FocusRing ring_;
    Foundation::Subscription keys_;  // last: no key arrives once the rest is gone
};

}  // namespace Platform
