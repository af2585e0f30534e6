/*
 * Drives the frame loop with a simulated clock and scripted events and checks the order of phases,
 * the frame times, pausing, quitting and the moment at which each event is taken. One Journal acts
 * as input dispatcher, renderer and participant together, so the calls of all three land in a
 * single ordered list. Expected times are worked out from frames that start 1/60 s apart,
 * beginning at 0. The last tests change the participants during a frame and run the loop on the
 * real clock with SDL's own queue.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Core/FrameLoop.h"

namespace {

using namespace Platform;
using ::testing::ElementsAre;

// Zero-initialised, so the fields not set here hold no stray values.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// SDL stores the window event's id in a Uint8 field, hence the cast.
SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event QuitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

struct Journal : IInputDispatcher, IFrameRenderer, IFrameParticipant {
    std::vector<std::string> calls;
    std::vector<double> inputTimes;
    bool throwInUpdate = false;

    // Window events are noted but reported as not handled, and they leave no time. Anything else
    // is read as a key, so `inputTimes` holds the keys' moments; a quit reaching this method would
    // add one too many.
    bool DispatchInput(const SDL_Event& event, double time) override {
        if (event.type == SDL_WINDOWEVENT) {
            calls.push_back("window " + std::to_string(event.window.event));
            return false;
        }
        calls.push_back("input " + std::to_string(event.key.keysym.sym));
        inputTimes.push_back(time);
        return true;
    }
    void CancelInput() override { calls.push_back("cancel input"); }
    void Render() override { calls.push_back("render"); }
    void Present() override { calls.push_back("present"); }
    // The call is noted before the throw, so the list shows a failing update as well.
    void Update() override {
        calls.push_back("update");
        if (throwInUpdate) {
            throw std::runtime_error("update failed");
        }
    }
    void LateUpdate() override { calls.push_back("late update"); }
    void EndFrame() override { calls.push_back("end of frame"); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    // The body runs once all members are constructed, so the journal's address is already good
    // although it is declared last.
    FrameLoopTest() {
        loop.SetInputDispatcher(&journal);
        loop.SetRenderer(&journal);
        loop.AddParticipant(journal);
    }
    // Comes first because the event source and the loop are both built from it, and members are
    // constructed in the order of their declaration.
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    Journal journal;
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    auto update =
        loop.EveryUpdate().Subscribe([this](const Foundation::Unit&) { journal.calls.push_back("every update"); });
    auto late = loop.EveryLateUpdate().Subscribe(
        [this](const Foundation::Unit&) { journal.calls.push_back("every late update"); });
    events.PushNow(Key(SDLK_z));
    loop.Step();
    // Each stream fires straight after the participants' step of the same kind, and input is taken
    // ahead of them all.
    EXPECT_THAT(journal.calls, ElementsAre("input " + std::to_string(SDLK_z), "update", "every update", "late update",
                                           "every late update", "render", "present", "end of frame"));
}

TEST_F(FrameLoopTest, FixedStepTimes) {
    // The first frame starts at 0 and has no frame before it, yet it already reports a full step
    // of 1/60 s.
    loop.Step();
    EXPECT_EQ(loop.Time().FrameCount(), 1U);
    EXPECT_DOUBLE_EQ(loop.Time().RealtimeSinceStartup(), 0.0);
    EXPECT_FLOAT_EQ(loop.Time().DeltaTime(), 1.0F / 60.0F);
    // These two frames start at 1/60 and 2/60, so frame 3 reads 2/60, not 3/60.
    loop.Step(2);
    EXPECT_EQ(loop.Time().FrameCount(), 3U);
    EXPECT_DOUBLE_EQ(loop.Time().RealtimeSinceStartup(), 2.0 / 60.0);
    EXPECT_NEAR(loop.Time().DeltaTime(), 1.0F / 60.0F, 1e-6F);
    EXPECT_NEAR(loop.Time().SmoothDeltaTime(), 1.0F / 60.0F, 1e-6F);

    // The frame's real length becomes 2 + 1/60 s. Only the delta time is capped: the time since
    // startup keeps the whole stall, 2/60 + 2 + 1/60.
    clock.Advance(2.0);  // a stall: the frame time is capped, the smoothed one moves part way
    loop.Step();
    EXPECT_FLOAT_EQ(loop.Time().DeltaTime(), GameTime::MaximumDeltaTime);
    EXPECT_GT(loop.Time().SmoothDeltaTime(), 1.0F / 60.0F);
    EXPECT_LT(loop.Time().SmoothDeltaTime(), GameTime::MaximumDeltaTime);
    EXPECT_NEAR(loop.Time().RealtimeSinceStartup(), 2.0 + 3.0 / 60.0, 1e-9);
}

TEST_F(FrameLoopTest, AnExceptionInAStepIsLoggedAndTheLoopGoesOn) {
    std::vector<std::string> logged;
    auto listening = Foundation::Log::MessageReceived().Subscribe([&logged](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Exception) {
            logged.push_back(m.text);
        }
    });
    auto failing =
        loop.EveryLateUpdate().Subscribe([](const Foundation::Unit&) { throw std::logic_error("stream failed"); });
    // Every frame now throws twice, once from the participant and once from the stream. Each is
    // caught on its own, so two frames log four messages and still render, present and end.
    journal.throwInUpdate = true;
    loop.Step(2);
    EXPECT_THAT(logged, ElementsAre("update failed", "stream failed", "update failed", "stream failed"));
    EXPECT_THAT(journal.calls, ElementsAre("update", "late update", "render", "present", "end of frame", "update",
                                           "late update", "render", "present", "end of frame"));
}

TEST_F(FrameLoopTest, FocusAndMinimisingPauseQuitStops) {
    std::vector<bool> pauses;
    auto listening = loop.ApplicationPause().Subscribe([&pauses](const bool& p) { pauses.push_back(p); });
    int quits = 0;
    auto quitting = loop.Quitting().Subscribe([&quits](const Foundation::Unit&) { ++quits; });
    // Losing focus and being minimised both call for a pause, but together they must report it
    // once. Pending input is cancelled first, before the window event is passed on.
    events.PushNow(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    events.PushNow(Window(SDL_WINDOWEVENT_MINIMIZED));
    loop.Step();
    EXPECT_TRUE(loop.IsPaused());
    EXPECT_THAT(std::vector<std::string>(journal.calls.begin(), journal.calls.begin() + 3),
                ElementsAre("cancel input", "window " + std::to_string(SDL_WINDOWEVENT_FOCUS_LOST),
                            "window " + std::to_string(SDL_WINDOWEVENT_MINIMIZED)));
    // Undoing both gives a single resume, so four window events produce just two values, true and
    // false.
    events.PushNow(Window(SDL_WINDOWEVENT_RESTORED));
    events.PushNow(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    loop.Step();
    EXPECT_FALSE(loop.IsPaused());
    EXPECT_THAT(pauses, ElementsAre(true, false));

    events.PushNow(QuitEvent());
    // Five frames are asked for and one runs, which makes 3 in all; Quitting fires once.
    loop.Step(5);
    EXPECT_TRUE(loop.QuitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(loop.Time().FrameCount(), 3U);
}

TEST_F(FrameLoopTest, RunDispatchesInputBetweenFramesWhenItArrives) {
    // Frames start at 0, 1/60 and 2/60; a key comes at 5 ms and another at 20 ms. Each is
    // handled at its own time, not at the start of the following frame.
    events.Push(Key(SDLK_a), 0.005);
    events.Push(Key(SDLK_b), 0.020);
    // 40 ms lies between the third frame at 33.3 ms and a fourth that would start at 50 ms, so
    // exactly three frames run.
    events.Push(QuitEvent(), 0.040);
    std::vector<double> frameStarts;
    auto frames = loop.EveryUpdate().Subscribe([&](const Foundation::Unit&) { frameStarts.push_back(clock.Now()); });
    loop.Run();
    EXPECT_EQ(frameStarts.size(), 3U);
    ASSERT_EQ(journal.inputTimes.size(), 2U);
    EXPECT_DOUBLE_EQ(journal.inputTimes[0], 0.005);
    EXPECT_DOUBLE_EQ(journal.inputTimes[1], 0.020);
    // The loop waits in slices no longer than this limit, which bounds how long it goes without
    // looking for new input.
    EXPECT_LE(events.LongestWaitMs(), FrameLoop::kInputSliceMs);
    EXPECT_NEAR(frameStarts[1], 1.0 / 60.0, 1e-3);
}

TEST_F(FrameLoopTest, StepTakesEventsScriptedBetweenFramesAtTheirMoments) {
    // Headless, as a window's loop does: a key scripted for 5 ms is handled at 5 ms, before the
    // frame at 1/60 s; one pushed for the present moment waits for the next frame's start.
    loop.Step();
    events.Push(Key(SDLK_a), 0.005);
    // Falls after the frame at 16.7 ms and before the one at 33.3 ms, so the next Step must leave
    // it in the queue and only the one after may take it.
    events.Push(Key(SDLK_b), 0.030);
    loop.Step();
    ASSERT_EQ(journal.inputTimes.size(), 1U);
    EXPECT_DOUBLE_EQ(journal.inputTimes[0], 0.005);
    EXPECT_DOUBLE_EQ(clock.Now(), 1.0 / 60.0) << "the frame starts on time";
    events.PushNow(Key(SDLK_c));  // during the frame at 1/60: taken at 2/60, after b at 30 ms
    loop.Step();
    EXPECT_THAT(journal.inputTimes, ElementsAre(0.005, 0.030, 2.0 / 60.0));
    EXPECT_DOUBLE_EQ(clock.Now(), 2.0 / 60.0);
}

// Two producers queue at once: a simulated player's presses ahead of time and a script's key
// pushed later for an earlier moment. Each is taken at its own moment, in time order; two at one
// moment are both taken then, in the order pushed; the clock stops at the frame exactly.
TEST_F(FrameLoopTest, ScriptedEventsAreTakenInTimeOrderWhateverOrderTheyWerePushedIn) {
    for (const bool step : {true, false}) {
        SCOPED_TRACE(step ? "Step" : "PumpUntil");
        journal.inputTimes.clear();
        journal.calls.clear();
        // The second round goes on with the same clock, which the first has moved, so all moments
        // count from here.
        const double start = clock.Now();
        // Runs a frame at `start`, which makes the next one due 1/60 s later; Step then waits for
        // that moment by itself, while PumpUntil is told it.
        loop.RunFrame();
        events.Push(Key(SDLK_c), start + 0.0125);
        events.Push(Key(SDLK_d), start + 0.0125);
        events.Push(Key(SDLK_a), start + 0.0031);
        events.Push(Key(SDLK_b), start + 0.0031);
        if (step) {
            loop.Step();
        } else {
            loop.PumpUntil(start + 1.0 / 60.0);
        }
        EXPECT_THAT(journal.inputTimes, ElementsAre(start + 0.0031, start + 0.0031, start + 0.0125, start + 0.0125));
        std::vector<std::string> keys;
        for (const std::string& call : journal.calls) {
            // Step also runs a frame and notes its phases, so only the input entries can be
            // compared between the two ways.
            if (call.rfind("input", 0) == 0) keys.push_back(call);
        }
        // The codes 97 to 100 are SDLK_a to SDLK_d: a and b, pushed last for 3.1 ms, come before c
        // and d at 12.5 ms.
        EXPECT_THAT(keys, ElementsAre("input 97", "input 98", "input 99", "input 100"));
        EXPECT_DOUBLE_EQ(clock.Now(), start + 1.0 / 60.0);
    }
}

}  // namespace

namespace {

// A participant that writes its name and step, and may change the loop during its update.
struct Member : IFrameParticipant {
    // Keeps a reference to the list, which all members of a test share so that their calls
    // interleave in one order.
    Member(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}
    void Update() override {
        calls.push_back(name + " update");
        if (onUpdate) {
            // Empties the field before calling, so the action runs only once; the function being
            // run is held by the temporary, not by the field.
            std::exchange(onUpdate, nullptr)();
        }
    }
    void LateUpdate() override { calls.push_back(name + " late"); }
    void EndFrame() override { calls.push_back(name + " end"); }
    std::string name;
    std::vector<std::string>& calls;
    std::function<void()> onUpdate;
};

TEST(FrameLoopParticipants, RemovedDuringAFrameStopAtOnceAndAddedOnesJoinOnTheNext) {
    Foundation::FixedStepClock clock;
    ScriptedEventSource events{clock};
    FrameLoop loop{clock, events};
    std::vector<std::string> calls;
    Member first("first", calls), second("second", calls), third("third", calls), late("added", calls);
    loop.AddParticipant(first);
    loop.AddParticipant(second);
    loop.AddParticipant(third);
    // The first removes itself and the next one, and adds another, all in its own update.
    first.onUpdate = [&] {
        loop.RemoveParticipant(first);
        loop.RemoveParticipant(second);
        loop.AddParticipant(late);
    };
    // The first gets no late update or end of frame after removing itself, and the second is never
    // called at all. The third must not be skipped although two entries before it vanished during
    // the walk, and the added one waits.
    loop.Step();
    EXPECT_THAT(calls, ElementsAre("first update", "third update", "third late", "third end"));
    calls.clear();
    loop.Step();
    // The newcomer takes its place after the third, in the order of adding.
    EXPECT_THAT(calls,
                ElementsAre("third update", "added update", "third late", "added late", "third end", "added end"));
}

TEST(FrameLoopWithSdl, RunsOnTheRealClockUntilSdlSaysQuit) {
    // Only the event subsystem is started: the queue needs it, while no window is opened.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Foundation::SteadyClock clock;
    Platform::SdlEventSource events;
    Platform::FrameLoop loop(clock, events);
    int frames = 0;
    auto counting = loop.EveryUpdate().Subscribe([&](const Foundation::Unit&) {
        // The push happens inside the third frame's update. That frame still runs to its end, and
        // Run returns once the loop takes the event.
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    loop.Run();
    EXPECT_EQ(frames, 3);  // the quit is taken between frames, before a fourth starts
    EXPECT_GT(loop.Time().RealtimeSinceStartup(), 0.0);
    SDL_Quit();
}

}  // namespace
