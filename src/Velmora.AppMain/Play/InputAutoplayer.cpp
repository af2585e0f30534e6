#include "Velmora.AppMain/Play/InputAutoplayer.h"

#include <algorithm>

#include "Platform/Driver/InputInjector.h"

namespace Velmora::AppMain {

namespace {

// A tapping finger stays down this long.
constexpr float kTapLength = 0.05f;

}  // namespace

InputAutoplayer::InputAutoplayer(const IScore& chart, Platform::InputInjector& input, Lanes lanes)
    : input_(input), lanes_(lanes) {
    std::int64_t finger = 1;
    for (const INoteGroup* group : chart.LongNotes()) Plan(*group, finger++);
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
}

void InputAutoplayer::Plan(const INoteGroup& group, std::int64_t finger) {
    const std::vector<INote*>& notes = group.Notes();
    const INote& head = *notes.front();
    if (notes.size() == 1) {
        if (head.Direction() == NoteDirection::Left || head.Direction() == NoteDirection::Right) return;
        actions_.push_back({head.ExactTime(), Kind::Down, head.LaneIndex(), finger});
        if (head.Direction() == NoteDirection::Up)
            actions_.push_back({head.ExactTime(), Kind::Flick, head.LaneIndex(), finger});
        actions_.push_back({head.ExactTime() + kTapLength, Kind::Up, head.LaneIndex(), finger});
        return;
    }
    actions_.push_back({head.ExactTime(), Kind::Down, head.LaneIndex(), finger});
    // The finger moves on once the note before has come due, so that note is settled while it is held.
    for (std::size_t i = 1; i < notes.size(); ++i) {
        if (notes[i]->LaneIndex() != notes[i - 1]->LaneIndex())
            actions_.push_back({notes[i - 1]->ExactTime(), Kind::Move, notes[i]->LaneIndex(), finger});
    }
    const INote& end = *notes.back();
    if (end.Direction() == NoteDirection::Up)
        actions_.push_back({end.ExactTime(), Kind::Flick, end.LaneIndex(), finger});
    actions_.push_back({end.ExactTime(), Kind::Up, end.LaneIndex(), finger});
}

void InputAutoplayer::Update(float stampMusicTime) {
    for (; next_ < actions_.size() && actions_[next_].time <= stampMusicTime; ++next_) {
        const Action& action = actions_[next_];
        const glm::vec2 at = lanes_.centres[static_cast<std::size_t>(std::clamp(action.lane, 0, 5))];
        switch (action.kind) {
            case Kind::Down:
                input_.FingerDown(action.finger, at);
                break;
            case Kind::Move:
                input_.FingerMove(action.finger, at);
                break;
            case Kind::Flick:
                // One stroke upwards, long enough to count as a flick on its own.
                input_.FingerMove(action.finger, at - glm::vec2(0.0f, lanes_.flickStroke));
                break;
            case Kind::Up:
                input_.FingerUp(action.finger, at);
                break;
        }
    }
}

}  // namespace Velmora::AppMain
