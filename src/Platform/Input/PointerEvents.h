#pragma once

#include <glm/vec2.hpp>

namespace Platform {

class GameObject;

// One pointer's state as handlers see it. Positions are screen pixels with y down, as the
// window reports them. The mouse is pointer -1; fingers are 0, 1, 2… (a lifted finger's id
// is given to the next finger down).
struct PointerEventData {
    int pointerId = -1;
    // The loop clock's time (s) at which the event was taken from the queue. Input is pumped
    // between frames, so this is when the finger moved, not when the frame began.
    double time = 0.0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    bool pressed = false;
    bool dragging = false;
    GameObject* pointerEnter = nullptr;  // the object under the pointer (top hit)
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    GameObject* pointerClick = nullptr;  // the object that will be clicked on release
};

// Handlers are components that implement these. An event goes to the first object, from the
// one hit upwards, that has an enabled component with the matching handler; enter and exit go
// to every object that the pointer came into or left.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
// The mouse wheel; `delta` holds the wheel's steps (positive: away from the user).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace Platform
