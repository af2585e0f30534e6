#pragma once

#include <functional>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Input/InputLaneView.h"

namespace Velmora::Presentation {

// The play field's touch layer: its lane areas (`inputLanes`, set in the template) and the four
// handlers the input view controller registers, each lane's events passed on to them.
class InputView : public Platform::Reflected<InputView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "InputView";
    static void DescribeFields(Platform::FieldTable<InputView>& table);

    using Handler = std::function<void(const InputPointer&)>;

    std::vector<InputLaneView*> inputLanes;

    const std::vector<InputLaneView*>& InputLanes() const { return inputLanes; }
    // Subscribes to every lane area; a second call replaces the handlers.
    void SetHandlers(Handler pointerDown, Handler pointerUp, Handler pointerEnter, Handler flickUp);

private:
    Handler pointerDown_;
    Handler pointerUp_;
    Handler pointerEnter_;
    Handler flickUp_;
    Foundation::CompositeSubscription lanes_;  // last: dropped before the handlers
};

}  // namespace Velmora::Presentation
