#include "Velmora.AppMain/Play/Autoplayer.h"

#include <algorithm>

namespace Velmora::AppMain {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A tapping finger stays down this long.
constexpr float kTapLength = 0.05f;

}  // namespace

Autoplayer::Autoplayer(const IScore& chart, float accuracySeconds, std::uint32_t seed)
    : generator_(seed), accuracy_(accuracySeconds) {
    for (const INoteGroup* group : chart.LongNotes()) {
        Plan(*group);
        lastEndTime_ = std::max(lastEndTime_, group->EndTime());
    }
    // Stable: actions_ planned for one instant keep the order of the plan (a press before the
    // release that ends it).
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
}

float Autoplayer::Spread() {
    if (accuracy_ <= 0.0f) {
        return 0.0f;
    }
    // From the raw 32-bit draw, so that a seed gives the same play with every standard library.
    const double unit = static_cast<double>(generator_()) / 4294967296.0;
    return static_cast<float>((unit * 2.0 - 1.0) * accuracy_);
}

void Autoplayer::Plan(const INoteGroup& group) {
    if (group.Notes().size() == 1) {
        PlanTap(group.Start());
    } else {
        PlanHeld(group.Notes());
    }
}

void Autoplayer::PlanTap(const INote& note) {
    const float time = note.ExactTime() + Spread();
    switch (note.Direction()) {
        case NoteDirection::None:
            actions_.push_back({time, Kind::Press, note.LaneIndex()});
            actions_.push_back({time + kTapLength, Kind::Release, note.LaneIndex()});
            break;
        case NoteDirection::Up:
            actions_.push_back({time, Kind::FlickUp, note.LaneIndex()});
            break;
        case NoteDirection::Left:
            actions_.push_back({time, Kind::FlickLeft, note.LaneIndex()});
            break;
        case NoteDirection::Right:
            actions_.push_back({time, Kind::FlickRight, note.LaneIndex()});
            break;
    }
}

void Autoplayer::PlanHeld(const std::vector<INote*>& notes) {
    const INote& head = *notes.front();
    actions_.push_back({head.ExactTime() + Spread(), Kind::Press, head.LaneIndex()});
    // The lane of each following note is held by the time the note before it is settled: a
    // slide whose current note lies in a half with no held lane loses its finger in the very
    // tick that settles the way point before it. The lane left behind is let go a frame after.
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const INote& before = *notes[i - 1];
        const INote& note = *notes[i];
        if (note.LaneIndex() != before.LaneIndex()) {
            const float holdTime = i == 1 ? before.ExactTime() + kFrame / 2.0f : before.ExactTime();
            actions_.push_back({holdTime, Kind::Hold, note.LaneIndex()});
            actions_.push_back({note.ExactTime() + kFrame, Kind::Release, before.LaneIndex()});
        }
    }
    const INote& end = *notes.back();
    const float time = end.ExactTime() + Spread();
    if (end.Direction() == NoteDirection::None) {
        actions_.push_back({time, Kind::Stop, end.LaneIndex()});
    } else {
        actions_.push_back({time, Kind::FlickUp, end.LaneIndex()});
        actions_.push_back({time, Kind::Release, end.LaneIndex()});
    }
}

void Autoplayer::PlayUntil(float time, IMusicScoreUseCase& music) {
    for (; next_ < actions_.size() && actions_[next_].time <= time; ++next_) {
        const auto& action = actions_[next_];
        switch (action.kind) {
            case Kind::Press:
                music.StartPressLane(action.lane, action.time);
                music.RegisterPressLane(action.lane, action.time);
                break;
            case Kind::Hold:
                music.RegisterPressLane(action.lane, action.time);
                break;
            case Kind::Release:
                music.ReleasePressLane(action.lane, action.time);
                break;
            case Kind::Stop:
                music.StopPressLane(action.lane, action.time);
                music.ReleasePressLane(action.lane, action.time);
                break;
            case Kind::FlickUp:
                music.FlickUpLane(action.lane, action.time);
                break;
            case Kind::FlickLeft:
                music.FlickLeftLane(action.lane, action.time);
                break;
            case Kind::FlickRight:
                music.FlickRightLane(action.lane, action.time);
                break;
        }
    }
}

}  // namespace Velmora::AppMain
