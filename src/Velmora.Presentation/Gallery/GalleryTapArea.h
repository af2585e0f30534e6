#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/Component.h"

#include <glm/vec2.hpp>

namespace Velmora::Presentation {

// Tells where a pointer went down on its object (which needs a graphic that takes pointers,
// such as a clear Image): the gallery's 3D page turns presses on the highway into bursts.
class GalleryTapArea : public Platform::Reflected<GalleryTapArea, Platform::Component>,
                       public Platform::IPointerDownHandler {
public:
    static constexpr std::string_view TypeName = "GalleryTapArea";
    static void DescribeFields(Platform::FieldTable<GalleryTapArea>&) {}

    // Screen pixels, y down.
    Foundation::IObservable<glm::vec2>& Pressed() { return pressed_; }
    void OnPointerDown(Platform::PointerEventData& event) override { pressed_.OnNext(event.position); }

private:
    Foundation::EventStream<glm::vec2> pressed_;
};

}  // namespace Velmora::Presentation
