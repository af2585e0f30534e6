/*
 * Moves a keyboard focus over the controls on screen and clicks the focused one. Key presses
 * arrive in OnKeyDown, which picks Next, Previous, Move or Activate. These work out afresh which
 * controls can be reached, and reachability reads the canvases' kept hit areas, so the renderer
 * has to bring those up to date first. The focus is a link in two directions, focused_ here and a
 * back pointer in the control, and both ends must be kept in step. Giving a control the focus also
 * scrolls its list to show it.
 */
#include "Platform/UI/FocusNavigator.h"

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/FocusGeometry.h"
#include "Platform/UI/ScrollRect.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

namespace Platform {

using namespace FocusGeometry;

namespace {

// The pointer id of clicks the keyboard makes; no mouse or finger has it.
constexpr int kKeyboardPointerId = -100;

glm::vec2 Center(const ScreenRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Sibling indices from the root down. Compared as vectors they give depth-first order: {0, 2}
// sorts before its child {0, 2, 1}, and that before the next sibling {0, 3}.
std::vector<std::size_t> TreePath(const GameObject& object) {
    std::vector<std::size_t> path;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Every live navigator (one per display), for the pointer presses that reach controls.
std::vector<FocusNavigator*>& Navigators() {
    static std::vector<FocusNavigator*> navigators;
    return navigators;
}

}  // namespace

FocusNavigator::FocusNavigator(UIRenderer& renderer, Keyboard& keyboard)
    : renderer_(renderer), keyboard_(keyboard), ring_(*this) {
    renderer_.SetOverlay(&ring_);
    Navigators().push_back(this);
    keys_ = keyboard_.KeyDown().Subscribe([this](const KeyEvent& event) { OnKeyDown(event); });
}

// Undoes what others hold of this object: the entry in the shared list, the renderer's pointer to
// ring_, and the focused control's back pointer. Each would otherwise dangle.
FocusNavigator::~FocusNavigator() {
    std::erase(Navigators(), this);
    renderer_.SetOverlay(nullptr);
    if (focused_ != nullptr) focused_->focusedBy_ = nullptr;
}

float FocusNavigator::ScreenHeight() const {
    return renderer_.ScreenSize().y;
}

// A press moves a focus that already exists but does not start one, so navigators without a focus
// stay without.
void FocusNavigator::PointerPressed(Selectable& selectable) {
    if (!selectable.IsInteractable()) return;
    for (FocusNavigator* navigator : Navigators()) {
        if (navigator->focused_ != nullptr) navigator->SetFocus(&selectable);
    }
}

// Cuts both ends of the link directly, without the SetFocusedBy call that SetFocus makes on the
// control. Does nothing when another control has the focus.
void FocusNavigator::Forget(Selectable& selectable) {
    if (focused_ != &selectable) return;
    focused_ = nullptr;
    selectable.focusedBy_ = nullptr;
}

void FocusNavigator::SetFocus(Selectable* selectable) {
    if (selectable == focused_) return;
    // focused_ changes before either control is told, so code they run already sees the new focus;
    // the old control is released before the new one is taken.
    Selectable* old = std::exchange(focused_, selectable);
    if (old != nullptr) old->SetFocusedBy(nullptr);
    if (selectable != nullptr) {
        selectable->SetFocusedBy(this);
        Reveal(*selectable);
    }
}

// A control is reachable when the topmost hit at its centre is the control itself or something
// below it, so one covered by another graphic there drops out. Only the centre counts, and the
// answer is as fresh as the kept hit areas.
bool FocusNavigator::IsReachable(const Selectable& selectable) const {
    if (!selectable.IsActiveAndEnabled() || !selectable.IsInteractable()) return false;
    const GameObject& owner = selectable.Owner();
    const RectTransform* rect = owner.GetRectTransform();
    if (rect == nullptr) return false;
    const float height = ScreenHeight();
    auto takesPointerAt = [](const GameObject& target, const ScreenRect& area) {
        if (area.IsEmpty()) return false;
        const GameObject* top = TopObjectAt(Center(area));
        return top != nullptr && (top == &target || target.IsAncestorOf(*top));
    };
    if (takesPointerAt(owner, ScreenRectOf(*rect, height))) return true;
    // An item scrolled out of sight is there for the keys while its list is.
    if (const ScrollRect* scroll = ScrollListOf(owner)) {
        if (const RectTransform* viewport = ViewportOf(*scroll)) {
            // The hit must belong to the list here, not to the item, which may lie far outside the
            // viewport.
            return takesPointerAt(scroll->Owner(), ScreenRectOf(*viewport, height));
        }
    }
    return false;
}

Selectable* FocusNavigator::ReachableFocus() const {
    return focused_ != nullptr && IsReachable(*focused_) ? focused_ : nullptr;
}

std::vector<Selectable*> FocusNavigator::Reachable() {
    // Lays the canvases out and brings their hit areas up to date first.
    renderer_.RaycastAll({-1.0f, -1.0f});
    std::vector<Selectable*> found;
    const std::vector<Canvas*> canvases = Canvas::AllEnabled();
    for (const Canvas* canvas : canvases) {
        for (Selectable* selectable : canvas->Owner().GetComponentsInChildren<Selectable>()) {
            // A nested canvas is listed on its own too.
            if (std::find(found.begin(), found.end(), selectable) == found.end() && IsReachable(*selectable)) {
                found.push_back(selectable);
            }
        }
    }
    // Tree order, with the items of each scroll list in their order on screen.
    const float height = ScreenHeight();
    std::map<const ScrollRect*, std::vector<std::size_t>> lists;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (const ScrollRect* scroll = ScrollListOf(found[i]->Owner())) lists[scroll].push_back(i);
    }
    // The sort key is the canvas's sorting order, lower first, then the path in the tree.
    std::vector<std::pair<std::pair<int, std::vector<std::size_t>>, Selectable*>> keyed;
    keyed.reserve(found.size());
    for (Selectable* selectable : found) {
        const Canvas* canvas = selectable->Owner().GetComponentInParent<Canvas>();
        keyed.push_back({{canvas != nullptr ? canvas->SortingOrder() : 0, TreePath(selectable->Owner())}, selectable});
    }
    for (const auto& [scroll, members] : lists) {
        std::vector<ScreenRect> rects;
        // The transform cannot be null: IsReachable turns away controls without one. Likewise
        // ScrollListOf returns only lists that have content.
        for (std::size_t i : members) rects.push_back(ScreenRectOf(*found[i]->Owner().GetRectTransform(), height));
        const std::vector<int> ranks = ReadingRanks(rects);
        const std::vector<std::size_t> content = TreePath(scroll->content->Owner());
        for (std::size_t m = 0; m < members.size(); ++m) {
            auto& path = keyed[members[m]].first.second;
            // An item's own path gives way to its list's content path plus its reading rank. With
            // the content at {0, 3}, the item read first gets {0, 3, 0}, so the list keeps its
            // place among its neighbours while its items follow the screen.
            path = content;
            path.push_back(static_cast<std::size_t>(ranks[m]));
        }
    }
    // Sorting waits until all keys are final, because the lists above refer to entries by their
    // unsorted index.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
    return found;
}

// A focus that is missing or no longer reachable is not found in the list, so the walk starts at
// the first control; after the last it wraps round to the first.
void FocusNavigator::Next() {
    const auto reachable = Reachable();
    if (reachable.empty()) return;
    const auto at = std::find(reachable.begin(), reachable.end(), ReachableFocus());
    SetFocus(at == reachable.end() || at + 1 == reachable.end() ? reachable.front() : *(at + 1));
}

// The mirror of Next: without a reachable focus, or from the first control, it goes to the last.
void FocusNavigator::Previous() {
    const auto reachable = Reachable();
    if (reachable.empty()) return;
    const auto at = std::find(reachable.begin(), reachable.end(), ReachableFocus());
    SetFocus(at == reachable.end() || at == reachable.begin() ? reachable.back() : *(at - 1));
}

void FocusNavigator::Move(MoveDirection direction) {
    // Must come before ReachableFocus, which relies on the hit areas this call refreshes.
    const auto reachable = Reachable();
    Selectable* current = ReachableFocus();
    // The control gets the key first; when OnMove returns true it has used it and the focus stays.
    if (current != nullptr && current->OnMove(direction)) return;
    if (reachable.empty()) return;
    if (current == nullptr) {
        SetFocus(reachable.front());
        return;
    }
    const float height = ScreenHeight();
    std::vector<ScreenRect> rects;
    std::vector<Selectable*> others;
    for (Selectable* selectable : reachable) {
        // The current control is left out, and rects and others grow together so that an index
        // into one fits the other.
        if (selectable == current) continue;
        rects.push_back(ScreenRectOf(*selectable->Owner().GetRectTransform(), height));
        others.push_back(selectable);
    }
    const int nearest = Nearest(ScreenRectOf(*current->Owner().GetRectTransform(), height), direction, rects);
    // With nothing in that direction the result is -1 and the focus stays where it is.
    if (nearest >= 0) SetFocus(others[static_cast<std::size_t>(nearest)]);
}

bool FocusNavigator::Activate() {
    // Called to refresh the layout and hit areas, not for its result; the point lies off screen.
    renderer_.RaycastAll({-1.0f, -1.0f});
    Selectable* current = ReachableFocus();
    if (current == nullptr) return false;
    GameObject& owner = current->Owner();
    // The focused control is asked first, then the object's enabled components in order; the first
    // that handles clicks gets this one. With none, the call returns false.
    IPointerClickHandler* handler = dynamic_cast<IPointerClickHandler*>(current);
    for (std::size_t i = 0; handler == nullptr && i < owner.ComponentCount(); ++i) {
        Component& component = owner.ComponentAt(i);
        if (component.Enabled()) handler = dynamic_cast<IPointerClickHandler*>(&component);
    }
    if (handler == nullptr) return false;
    PointerEventData event;
    event.pointerId = kKeyboardPointerId;
    // The click is placed at the control's centre, with press and release at the same point.
    event.position = event.pressPosition = Center(ScreenRectOf(*owner.GetRectTransform(), ScreenHeight()));
    event.pointerEnter = event.pointerPress = event.pointerClick = &owner;
    handler->OnPointerClick(event);
    return true;
}

// Empty without a reachable focus. The clip is set only for an item of a scroll list, and a canvas
// scale below 1 is raised to 1.
std::optional<FocusNavigator::Target> FocusNavigator::FocusTarget() const {
    if (focused_ == nullptr || !IsReachable(*focused_)) return std::nullopt;
    const float height = ScreenHeight();
    Target target{ScreenRectOf(*focused_->Owner().GetRectTransform(), height), std::nullopt, 1.0f};
    if (const Canvas* canvas = focused_->Owner().GetComponentInParent<Canvas>()) {
        target.scale = std::max(1.0f, canvas->ScaleFactor());
    }
    if (const ScrollRect* scroll = ScrollListOf(focused_->Owner())) {
        if (const RectTransform* viewport = ViewportOf(*scroll)) target.clip = ScreenRectOf(*viewport, height);
    }
    return target;
}

// Scrolls the control's list by the least that shows it, on each axis the list scrolls; a control
// outside a list is left alone.
void FocusNavigator::Reveal(const Selectable& selectable) {
    ScrollRect* scroll = ScrollListOf(selectable.Owner());
    const RectTransform* viewportRect = scroll != nullptr ? ViewportOf(*scroll) : nullptr;
    const RectTransform* itemRect = selectable.Owner().GetRectTransform();
    if (viewportRect == nullptr || itemRect == nullptr) return;
    // World units, y up; a normalised position of 1 shows the top (or the right end).
    const Rect viewport = viewportRect->WorldRect();
    const Rect content = scroll->content->WorldRect();
    const Rect item = itemRect->WorldRect();
    glm::vec2 position = scroll->NormalizedPosition();
    // Offsets count from the content's top or left edge. With 100 visible from offset 50, an item
    // from 180 to 220 ends past 150, so the offset becomes 120; one starting at 30 gives 30.
    auto keepInside = [](float offset, float itemStart, float itemEnd, float visible) {
        if (itemStart < offset) return itemStart;
        if (itemEnd > offset + visible) return itemEnd - visible;
        return offset;
    };
    // Content that fits has nothing to scroll, and the check keeps the division by room away from
    // zero.
    if (scroll->vertical && content.size.y > viewport.size.y) {
        const float room = content.size.y - viewport.size.y;
        const float offset = content.Max().y - viewport.Max().y;
        const float wanted =
            keepInside(offset, content.Max().y - item.Max().y, content.Max().y - item.min.y, viewport.size.y);
        // The offset grows downwards while the position falls from 1, hence the flip: content 400
        // high in a viewport of 100 leaves room 300, and a wanted offset of 120 gives 0.6.
        position.y = std::clamp(1.0f - wanted / room, 0.0f, 1.0f);
    }
    if (scroll->horizontal && content.size.x > viewport.size.x) {
        const float room = content.size.x - viewport.size.x;
        const float offset = viewport.min.x - content.min.x;
        const float wanted =
            keepInside(offset, item.min.x - content.min.x, item.Max().x - content.min.x, viewport.size.x);
        // No flip here, as both grow to the right: 120 of 300 gives 0.4.
        position.x = std::clamp(wanted / room, 0.0f, 1.0f);
    }
    if (position != scroll->NormalizedPosition()) {
        // Movement under way is stopped before the new position is set, so that it does not carry
        // the item off again.
        scroll->StopMovement();
        scroll->SetNormalizedPosition(position);
    }
}

// Repeated events from a held key keep Tab and the arrows walking; only activation filters them
// out.
void FocusNavigator::OnKeyDown(const KeyEvent& event) {
    switch (event.key) {
        case SDLK_TAB:
            if (keyboard_.IsHeld(SDLK_LSHIFT) || keyboard_.IsHeld(SDLK_RSHIFT)) {
                Previous();
            } else {
                Next();
            }
            break;
        case SDLK_LEFT:
            Move(MoveDirection::Left);
            break;
        case SDLK_RIGHT:
            Move(MoveDirection::Right);
            break;
        case SDLK_UP:
            Move(MoveDirection::Up);
            break;
        case SDLK_DOWN:
            Move(MoveDirection::Down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // Holding the key clicks once, as holding a mouse button does.
            if (!event.repeat) Activate();
            break;
        default:
            break;
    }
}

}  // namespace Platform
