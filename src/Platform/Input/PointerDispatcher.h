#pragma once

#include "Platform/Input/PointerEvents.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace Platform {

class UIRenderer;
class GameObject;
class Component;

// Turns raw pointer input into handler calls by ray casting through the canvases from the
// top: press, release, click (release on the object that took the press), enter, exit and,
// once a pressed pointer has moved far enough, begin drag, drag and end drag.
class PointerDispatcher {
public:
    explicit PointerDispatcher(UIRenderer& renderer);

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    void Scroll(int pointerId, glm::vec2 position, glm::vec2 wheel);
    // Forgets a pointer that went away without a release (window lost the mouse, touch cancelled).
    void Cancel(int pointerId);
    // Stamps the events dispatched from now on (the input layer sets it per raw event).
    void SetEventTime(double time) { eventTime_ = time; }

    // The top ray-cast target's object under a point, or null.
    GameObject* TopObjectAt(glm::vec2 position);
    const PointerEventData* Pointer(int pointerId) const;

    // Movement in pixels before a press becomes a drag.
    float dragThreshold = 8.0f;

    // The first object from `object` upwards with an enabled component implementing H.
    template <class H>
    static GameObject* FindHandler(GameObject* object);

private:
    template <class H, class F>
    static bool Send(GameObject* object, F&& call);
    void UpdateHover(PointerEventData& event, GameObject* top);
    void ForgetDeadObjects(PointerEventData& event);
    static bool IsLive(const GameObject* object);
    // The pointer's entry and its hover list, made from a kept one when there is one.
    PointerEventData& PointerSlot(int pointerId);
    std::vector<GameObject*>& HoveredOf(int pointerId);
    // Drops the pointer's entries, keeping them for the next pointer.
    void Forget(int pointerId);

    static constexpr std::size_t kSpareRoom = 20;
    // Made at the start: twenty fingers at once (and hover lists as deep) allocate nothing.
    static constexpr int kFingersReady = static_cast<int>(kSpareRoom);
    static constexpr std::size_t kHoverDepth = 16;

    UIRenderer& renderer_;
    double eventTime_ = 0.0;
    std::map<int, PointerEventData> pointers_;
    std::map<int, std::vector<GameObject*>> hovered_;  // each pointer's entered objects, top down
    // The entries of lifted fingers, kept for the next finger down: pressing allocates nothing.
    std::vector<std::map<int, PointerEventData>::node_type> sparePointers_;
    std::vector<std::map<int, std::vector<GameObject*>>::node_type> spareHovered_;
    // Kept between events so that moving a pointer allocates nothing once warm.
    std::vector<GameObject*> hoverNow_;
    std::vector<GameObject*> hoverLeft_;
    std::vector<GameObject*> hoverEntered_;
    bool hoverBusy_ = false;
};

}  // namespace Platform
