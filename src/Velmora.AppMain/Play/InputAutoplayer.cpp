#include "Velmora.AppMain/Play/InputAutoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "Platform/Driver/InputInjector.h"
#include "Velmora.Presentation/Audio/MusicManager.h"

namespace Velmora::AppMain {

namespace {

// A tapping finger stays down this long.
constexpr float kTapLength = 0.05f;
// A finger kept down through a hold lifts just after it.
constexpr float kAfterHold = 0.001f;
// How long before the next note's window opens a flicking finger lands at the latest: its
// press is stamped up to a frame late (a frame at 30 fps and faster).
constexpr float kClearOfNext = 0.035f;

int HalfOf(int lane) {
    return lane < 3 ? 0 : 1;
}

}  // namespace

InputAutoplayer::InputAutoplayer(const IScore& chart, Platform::InputInjector& input, Lanes lanes)
    : input_(input), lanes_(lanes) {
    // Lifting a finger ends every held note of its half, so while a long note or slide is held
    // the other fingers of that half stay down until it ends.
    // A slide that crosses into the other half holds both.
    for (const INoteGroup* group : chart.LongNotes()) {
        if (group->Notes().size() < 2) continue;
        bool halves[2] = {false, false};
        for (const INote* note : group->Notes()) halves[HalfOf(note->LaneIndex())] = true;
        for (int half = 0; half < 2; ++half) {
            if (halves[half]) holds_.push_back({group->Start().ExactTime(), group->End().ExactTime(), half});
        }
    }
    for (const INoteGroup* group : chart.LongNotes()) {
        for (const INote* note : group->Notes()) halfNotes_[HalfOf(note->LaneIndex())].push_back(note);
    }
    std::int64_t finger = 1;
    for (const INoteGroup* group : chart.LongNotes()) {
        Plan(*group, finger);
        ++finger;
    }
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
}

float InputAutoplayer::LiftTime(float time, int lane) const {
    for (bool moved = true; moved;) {
        moved = false;
        for (const Hold& hold : holds_) {
            if (hold.half == HalfOf(lane) && time > hold.start && time < hold.end + kAfterHold) {
                time = hold.end + kAfterHold;
                moved = true;
            }
        }
    }
    return time;
}

float InputAutoplayer::FlickLanding(const INote& flick) const {
    // A press on a flick note judges nothing there and is tried on the neighbour lanes (in the
    // same half), where it would judge their next note early. So the finger lands once the
    // half's earlier notes are pressed and before the window of its next one opens, and
    // flicks on time.
    float pressed = -std::numeric_limits<float>::infinity();
    float opens = std::numeric_limits<float>::infinity();
    for (const INote* note : halfNotes_[HalfOf(flick.LaneIndex())]) {
        if (note == &flick) continue;
        if (note->ExactTime() < flick.ExactTime())
            pressed = std::max(pressed, note->ExactTime());
        else
            opens = std::min(opens, note->StartTime());
    }
    const float landing = std::min(flick.ExactTime(), opens - kClearOfNext);
    if (landing > pressed) return landing;
    // No room: the flick note's own time, as before.
    return flick.ExactTime();
}

void InputAutoplayer::Plan(const INoteGroup& group, std::int64_t finger) {
    const std::vector<INote*>& notes = group.Notes();
    const INote& head = *notes.front();
    if (notes.size() == 1) {
        if (head.Direction() == NoteDirection::Left || head.Direction() == NoteDirection::Right) return;
        const bool flick = head.Direction() == NoteDirection::Up;
        actions_.push_back({flick ? FlickLanding(head) : head.ExactTime(), Kind::Down, head.LaneIndex(), finger});
        if (flick) actions_.push_back({head.ExactTime(), Kind::Flick, head.LaneIndex(), finger});
        actions_.push_back(
            {LiftTime(head.ExactTime() + kTapLength, head.LaneIndex()), Kind::Up, head.LaneIndex(), finger});
        return;
    }
    actions_.push_back({head.ExactTime(), Kind::Down, head.LaneIndex(), finger});
    // The finger slides on in the frame the note before comes due: the rhythm engine settles
    // that note before it lets go of the lanes the finger left, and the lanes it reaches hold the
    // next one (across the halves too).
    int lane = head.LaneIndex();
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const int next = notes[i]->LaneIndex();
        if (next == lane) continue;
        actions_.push_back({notes[i - 1]->ExactTime(), Kind::Move, next, finger, lane});
        lane = next;
    }
    const INote& end = *notes.back();
    if (end.Direction() == NoteDirection::Up)
        actions_.push_back({end.ExactTime(), Kind::Flick, end.LaneIndex(), finger});
    actions_.push_back({end.ExactTime(), Kind::Up, end.LaneIndex(), finger});
}

void InputAutoplayer::Update(const Presentation::MusicManager& music, double now, double lookAhead) {
    if (lookAhead <= 0.0 || !input_.QueuesMoments()) {
        const float due = music.TimeAt(now);
        for (; next_ < actions_.size() && actions_[next_].time <= due; ++next_) Inject(actions_[next_], std::nullopt);
        return;
    }
    // Queued before the next frame's start whatever the rate: the loop takes each event at its
    // moment between frames. A moment the clock has passed (a resume) goes in at once.
    const float due = music.TimeAt(now + lookAhead);
    for (; next_ < actions_.size() && actions_[next_].time <= due; ++next_) {
        const double moment = std::max({music.ClockAt(actions_[next_].time).value_or(now), now, lastMoment_});
        lastMoment_ = moment;
        Inject(actions_[next_], moment);
    }
}

void InputAutoplayer::Inject(const Action& action, std::optional<double> at) {
    const glm::vec2 position = lanes_.centres[static_cast<std::size_t>(std::clamp(action.lane, 0, 5))];
    switch (action.kind) {
        case Kind::Down:
            input_.FingerDown(action.finger, position, at);
            break;
        case Kind::Move:
            input_.FingerMove(action.finger, position, at);
            break;
        case Kind::Flick:
            // One stroke upwards, long enough to count as a flick on its own.
            input_.FingerMove(action.finger, position - glm::vec2(0.0f, lanes_.flickStroke), at);
            break;
        case Kind::Up:
            input_.FingerUp(action.finger, position, at);
            break;
    }
}

}  // namespace Velmora::AppMain
