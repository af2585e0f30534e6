#pragma once

#include <algorithm>
#include <vector>

#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"

namespace Velmora::Testing {

// A player who touches every note on the dot, as the input layer reports it: taps pressed and
// let go, flick notes flicked, long notes held to their end and slides followed lane by lane
// (the next lane held when the note before is settled, the one left behind let go a frame on).
// The whole play is planned from the chart when it is made, so playing allocates nothing.
class PerfectPlayer {
public:
    explicit PerfectPlayer(const IScore& chart) {
        for (const INoteGroup* group : chart.LongNotes()) {
            Plan(group->Notes());
            lastEndTime_ = std::max(lastEndTime_, group->EndTime());
        }
        std::stable_sort(actions_.begin(), actions_.end(),
                         [](const Action& a, const Action& b) { return a.time < b.time; });
    }

    // The input due up to and including this music time, in time order.
    void PlayUntil(float time, IMusicScoreUseCase& music) {
        for (; next_ < actions_.size() && actions_[next_].time <= time; ++next_) {
            const Action& a = actions_[next_];
            switch (a.kind) {
                case Kind::Press:
                    music.StartPressLane(a.lane, a.time);
                    music.RegisterPressLane(a.lane, a.time);
                    break;
                case Kind::Hold:
                    music.RegisterPressLane(a.lane, a.time);
                    break;
                case Kind::Release:
                    music.ReleasePressLane(a.lane, a.time);
                    break;
                case Kind::Stop:
                    music.StopPressLane(a.lane, a.time);
                    music.ReleasePressLane(a.lane, a.time);
                    break;
                case Kind::Flick:
                    music.FlickUpLane(a.lane, a.time);
                    break;
            }
        }
    }

    float LastNoteEndTime() const { return lastEndTime_; }

private:
    enum class Kind { Press, Hold, Release, Stop, Flick };
    struct Action {
        float time;
        Kind kind;
        int lane;
    };
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kTapLength = 0.05f;

    void Plan(const std::vector<INote*>& notes) {
        const INote& head = *notes.front();
        if (notes.size() == 1) {
            if (head.Direction() == NoteDirection::None) {
                actions_.push_back({head.ExactTime(), Kind::Press, head.LaneIndex()});
                actions_.push_back({head.ExactTime() + kTapLength, Kind::Release, head.LaneIndex()});
            } else {
                actions_.push_back({head.ExactTime(), Kind::Flick, head.LaneIndex()});
            }
            return;
        }
        actions_.push_back({head.ExactTime(), Kind::Press, head.LaneIndex()});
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
        if (end.Direction() == NoteDirection::None) {
            actions_.push_back({end.ExactTime(), Kind::Stop, end.LaneIndex()});
        } else {
            actions_.push_back({end.ExactTime(), Kind::Flick, end.LaneIndex()});
            actions_.push_back({end.ExactTime(), Kind::Release, end.LaneIndex()});
        }
    }

    std::vector<Action> actions_;
    std::size_t next_ = 0;
    float lastEndTime_ = 0.0f;
};

}  // namespace Velmora::Testing
