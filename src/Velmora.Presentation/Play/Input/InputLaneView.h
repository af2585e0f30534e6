#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Input/InputPointer.h"

namespace Velmora::Presentation {

// One lane's touch area (its object needs a graphic that takes pointers, such as a clear Image).
// The play scene's template sets `index` and `neighbors`, the lanes a press here also counts on.
// Reports fingers going down, lifting, moving onto it, and flicking over it.
class InputLaneView : public Platform::Reflected<InputLaneView, Platform::Component>,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerEnterHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
public:
    static constexpr std::string_view TypeName = "InputLaneView";
    static void DescribeFields(Platform::FieldTable<InputLaneView>& table);

    // A drag step longer than this share of the screen's shorter side is a flick.
    static constexpr float FlickThreshold = 0.024f;

    int index = 0;
    std::vector<int> neighbors;

    int Index() const { return index; }
    Foundation::IObservable<InputPointer>& Down() { return down_; }
    Foundation::IObservable<InputPointer>& Up() { return up_; }
    Foundation::IObservable<InputPointer>& Enter() { return enter_; }
    Foundation::IObservable<InputPointer>& Flick() { return flick_; }

    void OnPointerDown(Platform::PointerEventData& event) override { down_.OnNext(PointerOf(event)); }
    void OnPointerUp(Platform::PointerEventData& event) override { up_.OnNext(PointerOf(event)); }
    void OnEndDrag(Platform::PointerEventData& event) override { up_.OnNext(PointerOf(event)); }
    void OnPointerEnter(Platform::PointerEventData& event) override { enter_.OnNext(PointerOf(event)); }
    void OnDrag(Platform::PointerEventData& event) override;

    // Whether one drag step of `delta` pixels flicks on a screen of `width` × `height`.
    static bool IsFlick(glm::vec2 delta, int width, int height);

    glm::vec2 LastDragDelta() const { return lastDelta_; }
    Platform::GameObject* LastObjectUnderPointer() const { return lastUnder_; }

private:
    InputPointer PointerOf(const Platform::PointerEventData& event) const {
        return {event.pointerId, index, event.position, LaneList(neighbors), event.time};
    }

    glm::vec2 lastDelta_{0.0f};
    Platform::GameObject* lastUnder_ = nullptr;
    Foundation::EventStream<InputPointer> down_;
    Foundation::EventStream<InputPointer> up_;
    Foundation::EventStream<InputPointer> enter_;
    Foundation::EventStream<InputPointer> flick_;
};

}  // namespace Velmora::Presentation
