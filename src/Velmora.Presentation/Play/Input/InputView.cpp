/*
 * Funnels press, lift, enter and flick events from the lane areas into one shared set of four
 * handlers, whichever lane they come from.
 */
#include "Velmora.Presentation/Play/Input/InputView.h"

namespace Velmora::Presentation {

void InputView::DescribeFields(Platform::FieldTable<InputView>& table) {
    table.Field("inputLanes", &InputView::inputLanes);
}

void InputView::SetHandlers(Handler pointerDown, Handler pointerUp, Handler pointerEnter, Handler flickUp) {
    // The old subscriptions go before the handlers change, so a second call does not leave a lane
    // reporting each event twice.
    lanes_.Dispose();
    pointerDown_ = std::move(pointerDown);
    pointerUp_ = std::move(pointerUp);
    pointerEnter_ = std::move(pointerEnter);
    flickUp_ = std::move(flickUp);
    for (InputLaneView* lane : inputLanes) {
        if (lane == nullptr) continue;
        lanes_ += lane->Down().Subscribe([this](const InputPointer& p) { pointerDown_(p); });
        lanes_ += lane->Up().Subscribe([this](const InputPointer& p) { pointerUp_(p); });
        lanes_ += lane->Enter().Subscribe([this](const InputPointer& p) { pointerEnter_(p); });
        lanes_ += lane->Flick().Subscribe([this](const InputPointer& p) { flickUp_(p); });
    }
}

}  // namespace Velmora::Presentation
