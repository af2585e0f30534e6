/*
 * Judges the drag steps over a lane's touch area and reports the quick ones as flicks.
 */
#include "Velmora.Presentation/Play/Input/InputLaneView.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Platform/Core/Screen.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void InputLaneView::DescribeFields(Platform::FieldTable<InputLaneView>& table) {
    table.Field("index", &InputLaneView::index).Field("neighbors", &InputLaneView::neighbors);
}

bool InputLaneView::IsFlick(glm::vec2 delta, int width, int height) {
    const int shorter = std::min(width, height);
    // On a 1920 × 1080 screen the limit is 0.024 * 1080 = 25.92 pixels, so a step of 26 flicks and
    // one of 25 does not. A screen without size never flicks, which also avoids dividing by zero.
    return shorter > 0 && glm::length(delta) / static_cast<float>(shorter) > FlickThreshold;
}

void InputLaneView::OnDrag(Platform::PointerEventData& event) {
    lastDelta_ = event.delta;
    lastUnder_ = event.pointerEnter;
    if (lastUnder_ == nullptr) return;
    const Platform::Screen& screen = Platform::Screen::Main();
    if (!IsFlick(event.delta, screen.Width(), screen.Height())) return;
    // The flick goes to the lane under the finger now, which need not be where it went down.
    InputLaneView* lane = lastUnder_->GetComponentInParent<InputLaneView>();
    if (lane == nullptr) return;
    // Sent through the other lane's own stream, with its index and neighbours, so its subscribers
    // get the flick.
    lane->flick_.OnNext({event.pointerId, lane->index, event.position, LaneList(lane->neighbors), event.time});
}

}  // namespace Velmora::Presentation
