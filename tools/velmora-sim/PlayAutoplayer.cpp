#include "PlayAutoplayer.h"

#include <algorithm>

#include "SessionGame.h"
#include "Velmora.Domain/GameConst.h"

namespace VelmoraSim {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A tapping finger stays down this long.
constexpr float kTapLength = 0.05f;

}  // namespace

PlayAutoplayer::PlayAutoplayer(const Velmora::IScore& chart, float accuracySeconds, std::uint32_t seed)
    : generator(seed), accuracy(accuracySeconds) {
    for (const Velmora::INoteGroup* group : chart.LongNotes()) {
        Plan(*group);
        lastEndTime = std::max(lastEndTime, group->EndTime());
    }
    // Stable: actions planned for one instant keep the order of the plan (a press before the
    // release that ends it).
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.time < b.time; });
}

float PlayAutoplayer::Spread() {
    if (accuracy <= 0.0f) {
        return 0.0f;
    }
    // From the raw 32-bit draw, so that a seed gives the same play with every standard library.
    const double unit = static_cast<double>(generator()) / 4294967296.0;
    return static_cast<float>((unit * 2.0 - 1.0) * accuracy);
}

void PlayAutoplayer::Plan(const Velmora::INoteGroup& group) {
    if (group.Notes().size() == 1) {
        PlanTap(group.Start());
    } else {
        PlanHeld(group.Notes());
    }
}

void PlayAutoplayer::PlanTap(const Velmora::INote& note) {
    const float time = note.ExactTime() + Spread();
    switch (note.Direction()) {
        case Velmora::NoteDirection::None:
            actions.push_back({time, Kind::Press, note.LaneIndex()});
            actions.push_back({time + kTapLength, Kind::Release, note.LaneIndex()});
            break;
        case Velmora::NoteDirection::Up:
            actions.push_back({time, Kind::FlickUp, note.LaneIndex()});
            break;
        case Velmora::NoteDirection::Left:
            actions.push_back({time, Kind::FlickLeft, note.LaneIndex()});
            break;
        case Velmora::NoteDirection::Right:
            actions.push_back({time, Kind::FlickRight, note.LaneIndex()});
            break;
    }
}

void PlayAutoplayer::PlanHeld(const std::vector<Velmora::INote*>& notes) {
    const Velmora::INote& head = *notes.front();
    actions.push_back({head.ExactTime() + Spread(), Kind::Press, head.LaneIndex()});
    // The lane of each following note is held by the time the note before it is settled: a
    // slide whose current note lies in a half with no held lane loses its finger in the very
    // tick that settles the way point before it. The lane left behind is let go a frame after.
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const Velmora::INote& before = *notes[i - 1];
        const Velmora::INote& note = *notes[i];
        if (note.LaneIndex() != before.LaneIndex()) {
            const float holdTime = i == 1 ? before.ExactTime() + kFrame / 2.0f : before.ExactTime();
            actions.push_back({holdTime, Kind::Hold, note.LaneIndex()});
            actions.push_back({note.ExactTime() + kFrame, Kind::Release, before.LaneIndex()});
        }
    }
    const Velmora::INote& end = *notes.back();
    const float time = end.ExactTime() + Spread();
    if (end.Direction() == Velmora::NoteDirection::None) {
        actions.push_back({time, Kind::Stop, end.LaneIndex()});
    } else {
        actions.push_back({time, Kind::FlickUp, end.LaneIndex()});
        actions.push_back({time, Kind::Release, end.LaneIndex()});
    }
}

void PlayAutoplayer::PlayUntil(float time, Velmora::IMusicScoreUseCase& music) {
    for (; next < actions.size() && actions[next].time <= time; ++next) {
        const auto& action = actions[next];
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

AutoplayOutcome PlayWithAutoplayer(SessionGame& game, float accuracySeconds, std::uint32_t seed) {
    auto& music = game.MusicScore();
    PlayAutoplayer player(*music.GetScore(), accuracySeconds, seed);
    const float endTime = player.LastNoteEndTime() + 0.5f;
    AutoplayOutcome outcome;
    for (;; ++outcome.frames) {
        const float time =
            static_cast<float>(static_cast<double>(Velmora::GameConst::CueSheetDefaultOffset) + outcome.frames / 60.0);
        if (time > endTime) {
            break;
        }
        player.PlayUntil(time, music);
        music.Tick(time);
        if (game.Calls().SawGameOver()) {
            ++outcome.frames;
            break;
        }
    }
    game.Calls().Take();
    outcome.gameOver = game.Calls().SawGameOver();
    return outcome;
}

}  // namespace VelmoraSim
