#include "Velmora.Presentation/Play/Input/InputViewController.h"

#include <algorithm>

#include "Velmora.Presentation/Play/Input/InputView.h"

namespace Velmora::Presentation {

InputViewController::InputViewController(IInputViewDelegate& delegate) : delegate_(delegate) {
    touchIds_.reserve(16);
}

void InputViewController::Bind(InputView& view) {
    view.SetHandlers(
        [this](const InputPointer& p) { OnPointerDown(p); }, [this](const InputPointer& p) { OnPointerUp(p); },
        [this](const InputPointer& p) { OnPointerEnter(p); }, [this](const InputPointer& p) { OnFlickUp(p); });
}

InputPointer* InputViewController::Find(int id) {
    for (InputPointer& pointer : touchIds_) {
        if (pointer.Id == id) return &pointer;
    }
    return nullptr;
}

void InputViewController::OnPointerDown(const InputPointer& pointer) {
    if (InputPointer* stored = Find(pointer.Id)) {
        // A press again without a lift in between (a lost release): the stored pointer takes the
        // new lane and its neighbours, so that its lift releases what this press holds.
        stored->LaneIndex = pointer.LaneIndex;
        stored->NeighborLanes = pointer.NeighborLanes;
    } else {
        touchIds_.push_back(pointer);
    }
    delegate_.StartPress(pointer);
}

void InputViewController::OnPointerUp(const InputPointer& pointer) {
    InputPointer* stored = Find(pointer.Id);
    if (stored == nullptr) return;
    InputPointer lifted = *stored;
    lifted.ScreenPosition = pointer.ScreenPosition;
    lifted.Time = pointer.Time;  // judged when it lifted, not when it went down
    std::erase_if(touchIds_, [&](const InputPointer& p) { return p.Id == pointer.Id; });
    delegate_.EndPress(lifted);
}

void InputViewController::OnPointerEnter(const InputPointer& pointer) {
    InputPointer* stored = Find(pointer.Id);
    if (stored == nullptr || pointer.LaneIndex < 0) return;
    delegate_.ChangePress(*stored, pointer);
    stored->LaneIndex = pointer.LaneIndex;
    stored->NeighborLanes = pointer.NeighborLanes;
}

void InputViewController::OnFlickUp(const InputPointer& pointer) {
    delegate_.FlickUp(pointer);
}

}  // namespace Velmora::Presentation
