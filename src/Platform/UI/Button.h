#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/UI/Selectable.h"

#include <string>

namespace Platform {

// A control that is clicked. `action` names the controller method it is bound to (see
// ActionMap); the click event is there for code that listens itself.
class Button : public Reflected<Button, Selectable>, public IPointerClickHandler {
public:
    static constexpr std::string_view TypeName = "Button";
    static void DescribeFields(FieldTable<Button>& table);

    Foundation::IObservable<Foundation::Unit>& OnClick() { return onClick_; }
    // Clicks as a pointer would, if the button is interactable and active.
    void Press();

    void OnPointerClick(PointerEventData& event) override;

    std::string action;

private:
    Foundation::EventStream<Foundation::Unit> onClick_;
};

}  // namespace Platform
