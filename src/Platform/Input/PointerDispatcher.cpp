/*
 * Finds the object under a pointer, works out which objects handle the event and calls them,
 * keeping state per pointer id between calls. A press records its press, click and drag targets in
 * the pointer's event data; later moves and the release act on those records rather than on
 * whatever is then underneath. Each of these calls first drops remembered objects that have died,
 * since handlers and the scene may destroy them at any time. Hover is kept apart, as a list of the
 * object hit and its ancestors. Map entries of finished pointers are recycled through spare lists.
 */
#include "Platform/Input/PointerDispatcher.h"

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Platform {

// Returns the object, not the component, because Send then calls all the matching components on
// it. A disabled or dying handler is passed over, which lets an ancestor take the event instead.
template <class H>
GameObject* PointerDispatcher::FindHandler(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (c.Enabled() && !c.IsDestroyPending() && dynamic_cast<H*>(&c) != nullptr) return o;
        }
    }
    return nullptr;
}

// Calls every enabled handler of type H on the object itself. A handler that throws is logged
// and the rest still hear the event, as with every other dispatch of the frame.
template <class H, class F>
bool PointerDispatcher::Send(GameObject* object, F&& call) {
    if (object == nullptr) return false;
    bool any = false;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->ComponentAt(i);
        auto* handler = dynamic_cast<H*>(&c);
        if (handler == nullptr || !c.Enabled() || c.IsDestroyPending()) continue;
        // Counts a handler as reached even if it throws.
        any = true;
        Foundation::Guarded([&] { call(*handler); });
        // A handler may have removed later components; count again each step.
        if (i >= object->ComponentCount()) break;
    }
    return any;
}

// An object remembered from an earlier event is used only while it still exists and is not
// about to be destroyed.
bool PointerDispatcher::IsLive(const GameObject* object) {
    // Exists has to come first: IsDestroyPending reads the object, which is allowed only once the
    // address is known to be live.
    return GameObject::Exists(object) && !object->IsDestroyPending();
}

// Objects remembered across events may have been destroyed in between; they are compared by
// address against the live trees before anything touches them.
void PointerDispatcher::ForgetDeadObjects(PointerEventData& event) {
    for (GameObject** slot : {&event.pointerEnter, &event.pointerPress, &event.pointerDrag, &event.pointerClick}) {
        if (*slot != nullptr && !IsLive(*slot)) *slot = nullptr;
    }
    auto& hovered = HoveredOf(event.pointerId);
    std::erase_if(hovered, [](GameObject* o) { return !IsLive(o); });
}

GameObject* PointerDispatcher::TopObjectAt(glm::vec2 position) {
    RaycastHit hit = renderer_.RaycastTop(position);
    return hit.graphic == nullptr ? nullptr : &hit.Object();
}

const PointerEventData* PointerDispatcher::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void PointerDispatcher::UpdateHover(PointerEventData& event, GameObject* top) {
    event.pointerEnter = top;
    // A handler that moves a pointer again gets lists of its own.
    std::vector<GameObject*> nowOwn;
    std::vector<GameObject*> leftOwn;
    std::vector<GameObject*> enteredOwn;
    // True when a hover handler below has led back into this method. The outer call is still
    // looping over the shared lists, so clearing them here would break its loops.
    bool nested = hoverBusy_;
    std::vector<GameObject*>& now = nested ? nowOwn : hoverNow_;
    std::vector<GameObject*>& left = nested ? leftOwn : hoverLeft_;
    std::vector<GameObject*>& entered = nested ? enteredOwn : hoverEntered_;
    hoverBusy_ = true;
    // Only the outermost call lowers the flag, and the destructor does so on every way out.
    struct Release {
        bool& busy;
        bool nested;
        ~Release() {
            if (!nested) busy = false;
        }
    } release{hoverBusy_, nested};
    now.clear();
    left.clear();
    entered.clear();
    // Lists run from the object hit up to the root. Moving from A to B inside the same Panel gives
    // before = A, Panel and now = B, Panel, so A is left, B is entered and Panel hears nothing.
    for (GameObject* o = top; o != nullptr; o = o->Parent()) now.push_back(o);
    auto& before = HoveredOf(event.pointerId);
    for (GameObject* o : before) {
        if (std::find(now.begin(), now.end(), o) == now.end()) left.push_back(o);
    }
    // Walked backwards so that parents are entered before their children; exits go the other way,
    // children first.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (std::find(before.begin(), before.end(), *it) == before.end()) entered.push_back(*it);
    }
    // Stored before any handler runs, so a nested move of this pointer compares with the new hover
    // and does not repeat these exits and enters.
    before.assign(now.begin(), now.end());
    // A handler may destroy objects; each step re-checks the ones still to be told.
    for (GameObject* o : left) {
        if (IsLive(o)) Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    }
    for (GameObject* o : entered) {
        if (IsLive(o)) Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
}

PointerDispatcher::PointerDispatcher(UIRenderer& renderer) : renderer_(renderer) {
    sparePointers_.reserve(kSpareRoom);
    spareHovered_.reserve(kSpareRoom);
    for (int id = 0; id < kFingersReady; ++id) {
        // Indexing creates the entry and Forget moves it to the spares, so both maps start empty
        // with kFingersReady entries waiting.
        pointers_[id];
        hovered_[id].reserve(kHoverDepth);
        Forget(id);
    }
}

PointerEventData& PointerDispatcher::PointerSlot(int pointerId) {
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) return it->second;
    if (sparePointers_.empty()) return pointers_[pointerId];
    auto node = std::move(sparePointers_.back());
    sparePointers_.pop_back();
    // A map key can be changed only while its node is outside the map, which is why entries are
    // kept as extracted nodes.
    node.key() = pointerId;
    // Wipes the state of the pointer that used this entry before.
    node.mapped() = PointerEventData{};
    return pointers_.insert(std::move(node)).position->second;
}

std::vector<GameObject*>& PointerDispatcher::HoveredOf(int pointerId) {
    if (auto it = hovered_.find(pointerId); it != hovered_.end()) return it->second;
    if (spareHovered_.empty()) return hovered_[pointerId];
    auto node = std::move(spareHovered_.back());
    spareHovered_.pop_back();
    node.key() = pointerId;
    // Clearing keeps the vector's capacity, which a fresh vector would lose.
    node.mapped().clear();
    return hovered_.insert(std::move(node)).position->second;
}

void PointerDispatcher::Forget(int pointerId) {
    // Extracting an unknown id gives an empty node, so forgetting twice is harmless. When the
    // spares are full, the node is freed at the end of the if.
    if (auto node = pointers_.extract(pointerId); !node.empty() && sparePointers_.size() < kSpareRoom) {
        sparePointers_.push_back(std::move(node));
    }
    if (auto node = hovered_.extract(pointerId); !node.empty() && spareHovered_.size() < kSpareRoom) {
        spareHovered_.push_back(std::move(node));
    }
}

void PointerDispatcher::PointerDown(int pointerId, glm::vec2 position) {
    PointerEventData& event = PointerSlot(pointerId);
    ForgetDeadObjects(event);
    event.pointerId = pointerId;
    event.time = eventTime_;
    // Taken before position is overwritten, as it is measured from the pointer's last known place.
    event.delta = position - event.position;
    event.position = position;
    event.pressPosition = position;
    event.pressed = true;
    event.dragging = false;
    GameObject* top = TopObjectAt(position);
    UpdateHover(event, top);

    GameObject* press = FindHandler<IPointerDownHandler>(top);
    event.pointerClick = FindHandler<IPointerClickHandler>(top);
    // With only a click handler under the pointer, that object counts as pressed and can get the
    // release, but no OnPointerDown is sent.
    event.pointerPress = press != nullptr ? press : event.pointerClick;
    // Fixed at the press, so the drag stays with this object even when the pointer leaves it.
    event.pointerDrag = FindHandler<IDragHandler>(top);
    if (press != nullptr) Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void PointerDispatcher::PointerMove(int pointerId, glm::vec2 position) {
    PointerEventData& event = PointerSlot(pointerId);
    ForgetDeadObjects(event);
    event.pointerId = pointerId;
    event.time = eventTime_;
    event.delta = position - event.position;
    event.position = position;
    UpdateHover(event, TopObjectAt(position));
    // Hover is followed with or without a press; the rest is for a press that found a drag
    // handler.
    if (!event.pressed || event.pointerDrag == nullptr) return;

    if (!event.dragging) {
        glm::vec2 moved = position - event.pressPosition;
        // Compares squares to avoid a root. With the default threshold of 8, a move of (5, 6)
        // gives 61, below 64, and stays a press; (6, 6) gives 72 and starts a drag.
        if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
        event.dragging = true;
        // A press that turned into a drag clicks nothing.
        event.pointerClick = nullptr;
        Send<IBeginDragHandler>(event.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
        // OnBeginDrag may have destroyed its own object. Otherwise the same move goes on to send
        // the first OnDrag.
        if (event.pointerDrag == nullptr || !IsLive(event.pointerDrag)) return;
    }
    Send<IDragHandler>(event.pointerDrag, [&](IDragHandler& h) { h.OnDrag(event); });
}

void PointerDispatcher::PointerUp(int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    // A release without a press is ignored, as after Cancel.
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerEventData& event = it->second;
    ForgetDeadObjects(event);
    event.time = eventTime_;
    event.delta = position - event.position;
    event.position = position;
    GameObject* top = TopObjectAt(position);
    event.pointerEnter = top;

    GameObject* press = event.pointerPress;
    if (press != nullptr) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // The click handler is looked up again from the release point, so pressing on a button's label
    // and releasing on its icon still clicks the button, while releasing elsewhere does not.
    if (event.pointerClick != nullptr && IsLive(event.pointerClick) &&
        FindHandler<IPointerClickHandler>(top) == event.pointerClick) {
        Send<IPointerClickHandler>(event.pointerClick, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    }
    if (event.dragging && event.pointerDrag != nullptr && IsLive(event.pointerDrag)) {
        Send<IEndDragHandler>(event.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    }
    // Cleared before the hover update, so exit and enter handlers see a pointer that is no longer
    // pressed.
    event.pressed = false;
    event.dragging = false;
    event.pointerPress = event.pointerDrag = event.pointerClick = nullptr;
    if (pointerId >= 0) {
        // A finger that lifts leaves whatever it was on; the mouse stays where it is.
        UpdateHover(event, nullptr);
        // Has to come last, since event refers to the entry that this takes out of the map.
        Forget(pointerId);
    } else {
        UpdateHover(event, top);
    }
}

void PointerDispatcher::Scroll(int pointerId, glm::vec2 position, glm::vec2 wheel) {
    // A fresh event leaves the tracked pointer's press and hover alone; here delta carries the
    // wheel amount, not a movement.
    PointerEventData event;
    event.pointerId = pointerId;
    event.time = eventTime_;
    event.position = position;
    event.delta = wheel;
    GameObject* target = FindHandler<IScrollHandler>(TopObjectAt(position));
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(event); });
}

void PointerDispatcher::Cancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& event = it->second;
    ForgetDeadObjects(event);
    // Handlers that saw the press or the drag begin get their closing call, but no click follows.
    // Time and position stay those of the pointer's last event.
    if (event.pressed && event.pointerPress != nullptr) {
        Send<IPointerUpHandler>(event.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    }
    if (event.dragging && event.pointerDrag != nullptr && IsLive(event.pointerDrag)) {
        Send<IEndDragHandler>(event.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    }
    event.pressed = event.dragging = false;
    event.pointerPress = event.pointerDrag = event.pointerClick = nullptr;
    // Runs after the press state is cleared and before Forget, so everything hovered hears its
    // exit while the entry still exists.
    UpdateHover(event, nullptr);
    Forget(pointerId);
}

}  // namespace Platform
