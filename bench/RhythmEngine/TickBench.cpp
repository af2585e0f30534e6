// Cost of one frame of judging (the frame's input plus Tick) on charts of 100, 10,000 and
// 30,000 notes at the same density: the per-frame cost must not depend on how long the chart is.
// 30,000 notes at this density last about 52 minutes, close to the hour a chart may last.
#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "Velmora.Data/Score/MusicDTOJson.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/ScoreRunner.h"

namespace {

using namespace Velmora;

constexpr float kFrame = 1.0f / 60.0f;

// Eight notes a second over six lanes: mostly taps, every tenth a long note, every 25th a slide
// of four notes across lanes, every 7th an Up flick.
std::string DenseChart(int noteCount) {
    nlohmann::json notes = nlohmann::json::array();
    int made = 0;
    for (int i = 0; made < noteCount; ++i) {
        const int line = i * 2;  // 8 lines per beat at 120 BPM: a note every 1/8 s
        const int lane = i % 6;
        nlohmann::json note{{"LPB", 8}, {"num", line}, {"block", lane}, {"type", 1}};
        if (i % 25 == 0 && noteCount - made >= 4) {
            note["type"] = 2;
            note["notes"] = nlohmann::json::array({{{"LPB", 8}, {"num", line + 2}, {"block", (lane + 1) % 6}},
                                                   {{"LPB", 8}, {"num", line + 4}, {"block", (lane + 2) % 6}},
                                                   {{"LPB", 8}, {"num", line + 6}, {"block", (lane + 2) % 6}}});
            made += 4;
        } else if (i % 10 == 0 && noteCount - made >= 2) {
            note["type"] = 2;
            note["notes"] = nlohmann::json::array({{{"LPB", 8}, {"num", line + 4}, {"block", lane}}});
            made += 2;
        } else {
            if (i % 7 == 0) {
                note["direction"] = 1;
            }
            made += 1;
        }
        notes.push_back(std::move(note));
    }
    return nlohmann::json{{"name", "bench"}, {"maxBlock", 6}, {"BPM", 120}, {"offset", 0}, {"notes", notes}}.dump();
}

enum class Kind { Press, Flick, Hold, Release };

struct Event {
    float time;
    Kind kind;
    int lane;
};

// A player who hits every note on time and holds every long note and slide lane by lane.
std::vector<Event> PlayerFor(const IScore& chart) {
    std::vector<Event> events;
    for (const INoteGroup* group : chart.LongNotes()) {
        const INote& head = group->Start();
        events.push_back(
            {head.ExactTime(), head.Direction() == NoteDirection::None ? Kind::Press : Kind::Flick, head.LaneIndex()});
        if (group->size() == 1) {
            events.push_back({head.ExactTime() + 0.05f, Kind::Release, head.LaneIndex()});
            continue;
        }
        for (std::size_t i = 1; i < group->size(); ++i) {
            events.push_back({group->Notes()[i]->ExactTime() - 0.05f, Kind::Hold, group->Notes()[i]->LaneIndex()});
        }
        for (const INote* note : *group) {
            events.push_back({group->End().ExactTime(), Kind::Release, note->LaneIndex()});
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    return events;
}

class Play {
public:
    explicit Play(int noteCount) : text(DenseChart(noteCount)) { Restart(); }

    void Restart() {
        chart = Data::MusicScoreTranslator().Translate(Data::MusicDTO::ParseEditData(text));
        events = PlayerFor(*chart);
        runner = std::make_unique<ScoreRunner>();
        runner->InitScore(chart, std::make_shared<Data::UniformNoteScorer>());
        next = 0;
        frame = 0;
    }

    // Ends with the last input, so that both charts are timed at the same density throughout.
    bool Finished() const { return next == events.size(); }

    std::size_t Frame() {
        const float time = Time();
        for (; next < events.size() && events[next].time <= time; ++next) {
            const Event& event = events[next];
            switch (event.kind) {
                case Kind::Press:
                    runner->RegisterPress(event.lane, event.time);
                    benchmark::DoNotOptimize(runner->StartPressLane(event.lane, event.time));
                    break;
                case Kind::Flick:
                    benchmark::DoNotOptimize(runner->FlickLane(event.lane, event.time, NoteDirection::Up));
                    break;
                case Kind::Hold:
                    runner->RegisterPress(event.lane, event.time);
                    break;
                case Kind::Release:
                    benchmark::DoNotOptimize(runner->StopPressLane(event.lane, event.time));
                    runner->ReleasePressLane(event.lane, event.time);
                    break;
            }
        }
        // Into a list kept from frame to frame, as the game ticks.
        runner->Tick(time, results);
        ++frame;
        return results.size();
    }

private:
    float Time() const { return static_cast<float>(frame) * kFrame; }

    std::string text;
    std::shared_ptr<IScore> chart;
    std::vector<Event> events;
    std::unique_ptr<ScoreRunner> runner;
    std::vector<ScoreResult> results;
    std::size_t next = 0;
    int frame = 0;
};

void BM_TickDuringDenseInput(benchmark::State& state) {
    Play play(static_cast<int>(state.range(0)));
    std::size_t judgements = 0;
    for (auto _ : state) {
        if (play.Finished()) {
            state.PauseTiming();
            play.Restart();
            state.ResumeTiming();
        }
        judgements += play.Frame();
    }
    state.counters["judgements/tick"] =
        benchmark::Counter(static_cast<double>(judgements) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_TickDuringDenseInput)->Arg(100)->Arg(10000)->Arg(30000);

}  // namespace
