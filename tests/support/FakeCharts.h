#pragma once

// Charts built in the test, a note scorer that judges by distance alone, and a score
// repository that hands the charts out by asset path.

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Velmora.Domain/Score/INoteScorer.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Domain/Score/SimpleScore.h"

namespace Velmora::Testing {

// Judges by distance from the exact time: within 0.02 s Perfect, 0.05 Great, 0.08 Good,
// 0.1 Bad; earlier nothing, later Miss.
struct FakeScorer final : INoteScorer {
    static NoteResult Judge(float noteTime, float time) {
        const float d = time - noteTime;
        if (d < -0.1f) return NoteResult::None;
        if (d > 0.1f) return NoteResult::Miss;
        const float a = std::fabs(d);
        if (a <= 0.02f) return NoteResult::Perfect;
        if (a <= 0.05f) return NoteResult::Great;
        if (a <= 0.08f) return NoteResult::Good;
        return NoteResult::Bad;
    }
    NoteResult ScoreTap(const INote& n, float t) const override { return Judge(n.ExactTime(), t); }
    NoteResult ScoreFlick(const INote& n, float t) const override { return Judge(n.ExactTime(), t); }
    NoteResult ScoreLongStart(const INote& n, float t) const override { return Judge(n.ExactTime(), t); }
    NoteResult ScoreLongWP(const INote& n, float t) const override {
        return t < n.ExactTime() ? NoteResult::None : NoteResult::Perfect;
    }
    NoteResult ScoreLongEnd(const INote& n, float t) const override {
        const auto r = Judge(n.ExactTime(), t);
        return r == NoteResult::None ? NoteResult::Miss : r;
    }
};

// One tap note of a test chart.
struct TapSpec {
    int lane = 0;
    float time = 0.0f;
    int line = 0;
    NoteAttributes attributes = NoteAttributes::None;
};

// A chart of single taps (each its own group) over the given number of lanes, with a Bad
// window of 0.1 s to match FakeScorer.
inline std::shared_ptr<SimpleScore> MakeChart(const std::vector<TapSpec>& taps, int laneCount = 6, float bpm = 120.0f) {
    PlayerScoreWindow window;
    window.BadTime = 0.1f;
    std::vector<std::unique_ptr<BasicNote>> notes;
    std::vector<std::unique_ptr<NoteGroup>> groups;
    std::vector<std::vector<INote*>> perLane(static_cast<std::size_t>(laneCount));
    IScore::LookUp lookUp;
    for (const auto& tap : taps) {
        auto note = std::make_unique<BasicNote>(tap.time, window);
        note->SetLaneIndex(tap.lane);
        note->SetLineNum(tap.line);
        note->SetAttributes(tap.attributes);
        auto group = std::make_unique<NoteGroup>(std::vector<INote*>{note.get()});
        lookUp[note.get()] = group.get();
        perLane[static_cast<std::size_t>(tap.lane)].push_back(note.get());
        notes.push_back(std::move(note));
        groups.push_back(std::move(group));
    }
    std::vector<std::unique_ptr<SimpleLane>> lanes;
    for (auto& laneNotes : perLane) {
        auto lane = std::make_unique<SimpleLane>();
        lane->SetTapKeyTriggers(std::move(laneNotes));
        lane->Reset();
        lanes.push_back(std::move(lane));
    }
    return std::make_shared<SimpleScore>(bpm, std::move(lanes), std::move(groups), std::move(notes), std::move(lookUp));
}

// Hands out prepared charts by asset path; Create of an unknown path fails like a missing file.
struct FakeScoreRepository final : IScoreRepository {
    std::shared_ptr<IScore> Create(std::string_view assetPath) override {
        ++creates;
        for (auto& [path, factory] : charts) {
            if (path == assetPath) {
                current = factory();
                return current;
            }
        }
        throw std::runtime_error("not found : Scores/" + std::string(assetPath));
    }
    std::shared_ptr<IScore> GetCurrentScore() const override { return current; }

    std::vector<std::pair<std::string, std::function<std::shared_ptr<IScore>()>>> charts;
    std::shared_ptr<IScore> current;
    int creates = 0;
};

}  // namespace Velmora::Testing
