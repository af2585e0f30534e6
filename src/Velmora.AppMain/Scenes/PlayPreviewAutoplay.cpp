/*
 * Turns a chart into a time-sorted list of lane actions once, then replays it into the music use
 * case as time advances. The constructor sends single notes to PlanTap and longer groups to
 * PlanHeld, and both append to actions_ in chart order, so the sort has to follow them. PlayUntil
 * walks the list with next_, which moves forward only: each action is sent once, and an earlier
 * time sends nothing.
 */
#include "Velmora.AppMain/Scenes/PlayPreviewAutoplay.h"

#include <algorithm>

namespace Velmora::AppMain {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTapLength = 0.05f;  // a tapping finger stays down this long
}  // namespace

PlayPreviewAutoplay::PlayPreviewAutoplay(const IScore& chart) {
    for (const INoteGroup* group : chart.LongNotes()) {
        if (group->Notes().size() == 1) {
            PlanTap(group->Start());
        } else {
            PlanHeld(group->Notes());
        }
    }
    // Stable: a press stays before the release planned for the same instant.
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
}

void PlayPreviewAutoplay::PlanTap(const INote& note) {
    // A plain tap at 2.0 s on lane 3 gives a press at 2.0 and a release at 2.05. A flick is a
    // single action with no press or release around it.
    const float time = note.ExactTime();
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

// Needs at least one note, as front and back are read unchecked. Neighbours on the same lane add
// nothing, since the finger already holds it.
void PlayPreviewAutoplay::PlanHeld(const std::vector<INote*>& notes) {
    const INote& head = *notes.front();
    actions_.push_back({head.ExactTime(), Kind::Press, head.LaneIndex()});
    // The next lane is held by the time the note before it is settled; the lane left behind is
    // let go a frame after the next note.
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const INote& before = *notes[i - 1];
        const INote& note = *notes[i];
        if (note.LaneIndex() != before.LaneIndex()) {
            // Notes at 1.0, 2.0 and 3.0 s on lanes 2, 3 and 4 give: press 2 at 1.0, hold 3 at
            // 1.008, hold 4 at 2.0, release 2 at 2.017, stop 4 at 3.0, release 3 at 3.017. The
            // half frame puts the first hold strictly after the head's press.
            const float holdTime = i == 1 ? before.ExactTime() + kFrame / 2.0f : before.ExactTime();
            actions_.push_back({holdTime, Kind::Hold, note.LaneIndex()});
            actions_.push_back({note.ExactTime() + kFrame, Kind::Release, before.LaneIndex()});
        }
    }
    const INote& end = *notes.back();
    if (end.Direction() == NoteDirection::None) {
        actions_.push_back({end.ExactTime(), Kind::Stop, end.LaneIndex()});
    } else {
        actions_.push_back({end.ExactTime(), Kind::FlickUp, end.LaneIndex()});
        // Shares the flick's time, so the stable sort keeps it second and the lane is still held
        // when the flick arrives.
        actions_.push_back({end.ExactTime(), Kind::Release, end.LaneIndex()});
    }
}

void PlayPreviewAutoplay::PlayUntil(float time, IMusicScoreUseCase& music) {
    for (; next_ < actions_.size() && actions_[next_].time <= time; ++next_) {
        const Action& action = actions_[next_];
        switch (action.kind) {
            case Kind::Press:
                // The planned time is passed, not the frame's: an action due at 1.0 and sent by a
                // frame at 1.01 still counts as 1.0.
                music.StartPressLane(action.lane, action.time);
                music.RegisterPressLane(action.lane, action.time);
                break;
            case Kind::Hold:
                // Registers the lane without starting a press, so no new press is judged for a
                // finger that slides along a long note.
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
