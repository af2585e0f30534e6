/*
 * Tests the beat clock that turns music time into beats and pulses, and the listeners that act on
 * them. The tests set the music time by hand and call Update once per simulated frame; the
 * sequencer reads that time and calls its subscribers. A beat listener hears of each beat passed,
 * at most one per update, while a pulse listener gets a value on every update. Subscriptions last
 * as long as the object that AddBeatListener or AddPulseListener returns. The prologue's trigger
 * works alone, on elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Velmora.Presentation/Audio/BeatListeners.h"
#include "Velmora.Presentation/Audio/BeatSequencer.h"

using namespace Velmora::Presentation;

namespace {

// Stands in for the music. It starts at -2 s because the chart's time 0 comes after a lead-in.
class ManualTime final : public IMusicTimeProvider {
public:
    float Time() const override { return time; }
    float time = -2.0f;
};

// Keeps the music time at which each beat was heard, and each pulse value as it came.
class Recorder final : public IBeatTriggerable, public IBeatUpdatable {
public:
    explicit Recorder(const ManualTime& clock) : clock_(clock) {}
    void BeatTriggered() override { beats.push_back(clock_.time); }
    void BeatUpdate(float value) override { pulses.push_back(value); }

    std::vector<float> beats;
    std::vector<float> pulses;

private:
    const ManualTime& clock_;
};

TEST(BeatSequencer, TempoAndLeadInCutToWholeBeats) {
    struct Case {
        float bpm;
        float spb;
        float offset;
    };
    // The offset is the longest run of whole beats within 2 s. At 100 BPM a beat is 0.6 s, so
    // three fit and give 1.8 s; at 140 BPM four fit, about 1.71 s; at 150 BPM five fill the 2 s
    // exactly.
    for (const auto c : {Case{150.0f, 0.4f, 2.0f}, Case{140.0f, 60.0f / 140.0f, 4 * 60.0f / 140.0f},
                         Case{120.0f, 0.5f, 2.0f}, Case{100.0f, 0.6f, 1.8f}}) {
        ManualTime clock;
        BeatSequencer sequencer(clock);
        // Half a second per beat, as at 120 BPM, holds until Start is given a tempo.
        EXPECT_FLOAT_EQ(sequencer.SPB(), 0.5f) << "before start";
        sequencer.Start(c.bpm);
        EXPECT_FLOAT_EQ(sequencer.SPB(), c.spb) << c.bpm;
        EXPECT_FLOAT_EQ(sequencer.BPS(), c.bpm / 60.0f) << c.bpm;
        EXPECT_NEAR(sequencer.Offset(), c.offset, 1e-5) << c.bpm;
    }
}

// One beat on the first frame after each whole beat of the chart, counted from the lead-in's
// first whole beat; never two in one frame.
TEST(BeatSequencer, BeatsFallOnTheChartsBeats) {
    for (const float bpm : {150.0f, 140.0f}) {
        ManualTime clock;
        BeatSequencer sequencer(clock);
        Recorder recorder(clock);
        // Both results must stay in named variables; dropping them would end the subscriptions
        // before the first update.
        auto beats = sequencer.AddBeatListener(recorder);
        auto pulses = sequencer.AddPulseListener(recorder);
        sequencer.Start(bpm);
        const float spb = sequencer.SPB();
        const int frames = 8 * 60;
        for (int frame = 0; frame < frames; ++frame) {
            // Worked out from the frame number rather than summed up, so rounding errors do not
            // grow over 480 frames.
            clock.time = -2.0f + static_cast<float>(frame) / 60.0f;
            sequencer.Update();
        }
        ASSERT_EQ(recorder.pulses.size(), static_cast<std::size_t>(frames));
        // From -offset on, a beat every SPB: 8 s hold this many (the last may fall after the end).
        const auto expected =
            static_cast<std::size_t>(std::floor((8.0f - 1.0f / 60.0f - 2.0f + sequencer.Offset()) / spb));
        // At 150 BPM the last frame is at 5.983 s, which is 7.983 s after -offset; divided by 0.4
        // this is 19.96, so 19 beats. At 140 BPM it comes to 17.
        ASSERT_EQ(recorder.beats.size(), expected) << bpm;
        for (std::size_t i = 0; i < recorder.beats.size(); ++i) {
            // The moment -offset itself brings no beat. The first is due one beat later, at -1.6 s
            // for 150 BPM.
            const float due = -sequencer.Offset() + spb * static_cast<float>(i + 1);
            EXPECT_GT(recorder.beats[i], due - 1e-4f) << bpm << " beat " << i;
            // A beat may be late by up to one frame, as it is noticed only in an update; the small
            // extra absorbs float rounding.
            EXPECT_LE(recorder.beats[i], due + 1.0f / 60.0f + 1e-4f) << bpm << " beat " << i;
        }
        // The pulse is 0 on a chart beat and 1 halfway between.
        EXPECT_NEAR(recorder.pulses[120], 0.0f, 1e-4) << "chart time 0";
        // The clock jumps back here from about 5.98 s, and the pulse must still follow the time it
        // reads.
        clock.time = spb / 2;
        sequencer.Update();
        EXPECT_NEAR(recorder.pulses.back(), 1.0f, 1e-4);
    }
}

TEST(BeatSequencer, DroppedSubscriptionHearsNoMore) {
    ManualTime clock;
    BeatSequencer sequencer(clock);
    Recorder recorder(clock);
    sequencer.Start(120.0f);
    {
        auto subscription = sequencer.AddBeatListener(recorder);
        // One update goes from the lead-in straight past the beat due at -1.5 s and brings a
        // single trigger. The update at 0 s, after the scope has closed, must add none.
        clock.time = -1.0f;
        sequencer.Update();
    }
    clock.time = 0.0f;
    sequencer.Update();
    EXPECT_EQ(recorder.beats.size(), 1u);
}

TEST(BeatSequencer, InstanceLivesWithTheSequencer) {
    ManualTime clock;
    {
        BeatSequencer sequencer(clock);
        EXPECT_EQ(BeatSequencer::Instance(), &sequencer);
    }
    // The static pointer is cleared by the destructor, so nobody can reach a sequencer that is
    // gone.
    EXPECT_EQ(BeatSequencer::Instance(), nullptr);
}

TEST(BeatListeners, TriggerOnEveryNthBeat) {
    ManualTime clock;
    BeatSequencer sequencer(clock);
    std::vector<int> triggeredOn;
    int beat = 0;
    Recorder counter(clock);
    // The counter subscribes before everySecond is started, and the sizes noted in the trigger
    // depend on that order.
    auto counting = sequencer.AddBeatListener(counter);
    TriggerableBeatObject everySecond(
        [&](const std::string& trigger) {
            EXPECT_EQ(trigger, "Beat");
            triggeredOn.push_back(static_cast<int>(counter.beats.size()));
        },
        2);
    everySecond.Start(sequencer);
    sequencer.Start(120.0f);
    for (int frame = 0; frame < 4 * 60; ++frame) {
        clock.time = -2.0f + static_cast<float>(frame) / 60.0f;
        sequencer.Update();
        beat = static_cast<int>(counter.beats.size());
    }
    // The last frame is at 1.983 s, 3.983 s after the start of the lead-in, and holds seven beats
    // of 0.5 s. Every second of them makes three triggers.
    EXPECT_EQ(beat, 7);
    EXPECT_EQ(triggeredOn, (std::vector<int>{2, 4, 6}));
}

TEST(BeatListeners, UpdatableAppliesTheCurvedPulse) {
    ManualTime clock;
    BeatSequencer sequencer(clock);
    std::vector<std::pair<UpdatableBeatType, glm::vec3>> applied;
    UpdatableBeatObject scale([&](UpdatableBeatType type, glm::vec3 v) { applied.emplace_back(type, v); },
                              UpdatableBeatType::Scale, glm::vec3(2.0f, 4.0f, 0.0f), [](float x) { return x * x; });
    scale.Start(sequencer);
    sequencer.Start(120.0f);
    clock.time = 0.25f;  // a quarter into the beat... of half a second: the pulse is 1
    sequencer.Update();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first, UpdatableBeatType::Scale);
    // The curve squares the pulse, 1 stays 1, and the vector arrives at its full size of 2 and 4.
    EXPECT_NEAR(applied[0].second.x, 2.0f, 1e-5);
    EXPECT_NEAR(applied[0].second.y, 4.0f, 1e-5);
}

TEST(BeatListeners, PrologueBeatsOnATimer) {
    int triggers = 0;
    bool active = true;
    // The second callback is asked whether the animator is active, so the test can switch that
    // through the variable.
    PrologueBeatTriggerObject prologue([&](const std::string&) { ++triggers; }, [&] { return active; });
    for (int frame = 0; frame < 174; ++frame) {  // 2.9 s
        prologue.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(triggers, 4) << "100 BPM: at 0.6, 1.2, 1.8 and 2.4 s";
    active = false;
    // A second is longer than a beat of 0.6 s, so a beat would be due here if the animator were
    // active.
    prologue.Update(1.0f);
    EXPECT_EQ(triggers, 4) << "an inactive animator gets no trigger";
    active = true;
    prologue.SetEnabled(false);
    // Disabling holds back the triggers however much time goes by, 1 s here and 5 s below.
    prologue.Update(1.0f);
    EXPECT_EQ(triggers, 4);
    prologue.Update(5.0f);
    EXPECT_EQ(triggers, 4);
    prologue.SetEnabled(true);
    // Five seconds span eight beats, but one update gives a single trigger and does not make up
    // for the others.
    prologue.Update(5.0f);
    EXPECT_EQ(triggers, 5) << "one beat a frame at most";
}

}  // namespace
