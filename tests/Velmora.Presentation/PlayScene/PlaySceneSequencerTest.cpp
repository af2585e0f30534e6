/*
 * Drives the play scene's sequencer through whole plays without a window, sound or real waiting.
 * The fakes for views, music, session, score and input share one log, while the timer, the intro
 * callbacks and the two event streams let a test decide when each step happens. The fixture takes
 * the sequencer through Init and Start and clears the log; then Run turns each event of a case
 * into the calls the scene would receive. Order matters, because TwoSeconds and IntroHidden can be
 * played only after the sequencer has asked for them. The finished log is compared whole with the
 * expected calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneSequencer.h"

namespace Velmora::Presentation {
namespace {

using Calls = std::vector<std::string>;

// Every collaborator writes what it was asked into one log, so a case reads as the order of calls.
struct Log {
    Calls calls;
    void Write(std::string call) { calls.push_back(std::move(call)); }
};

// The intro's callbacks are stored, not run, so the intro takes as long as the test wants.
class FakeWireFrame final : public IPlaySceneWireFrame {
public:
    explicit FakeWireFrame(Log& log) : log_(log) {}
    void ShowRoot() override { log_.Write("ShowRoot"); }
    void ShowPlayView() override { log_.Write("ShowPlayView"); }
    void HidePlayView() override { log_.Write("HidePlayView"); }
    void ShowTutorial(ITutorialViewDelegate&) override { log_.Write("ShowTutorial"); }
    void ShowIntro(Completion completeAction) override {
        log_.Write("ShowIntro");
        introShown = std::move(completeAction);
    }
    void HideIntro(Completion completion) override {
        log_.Write("HideIntro");
        introHidden = std::move(completion);
    }
    void ShowPause() override { log_.Write("ShowPause"); }
    void HidePause() override { log_.Write("HidePause"); }
    void ShowGameOver() override { log_.Write("ShowGameOver"); }
    void ShowFullCombo(bool allFantastic) override {
        // The two full-combo views get different texts, so a case can tell which of them the flag
        // chose.
        log_.Write(allFantastic ? "ShowFullCombo(GameAllFantasticView)" : "ShowFullCombo");
    }
    void ShowGameClear() override { log_.Write("ShowGameClear"); }
    void TransiteToHome() override { log_.Write("TransiteToHome"); }
    void TransiteToPlayRsult() override { log_.Write("TransiteToPlayRsult"); }
    void ReloadScene() override { log_.Write("ReloadScene"); }
    bool Back() override { return false; }

    // Set by ShowIntro and HideIntro, so the events IntroShown and IntroHidden have something to
    // call only once the sequencer has made those requests.
    Completion introShown;
    Completion introHidden;

private:
    Log& log_;
};

// The texts carry a "music." prefix that tells these calls from those of the wire frame and the
// score in the shared log.
class FakeMusic final : public IPlayMusic {
public:
    explicit FakeMusic(Log& log) : log_(log) {}
    void Setup(const std::string& name) override { log_.Write("music.Setup(" + name + ")"); }
    void SetTapSEVolume(float) override { log_.Write("music.SetTapSEVolume"); }
    void Play() override { log_.Write("music.Play"); }
    void Pause() override { log_.Write("music.Pause"); }
    void Resume() override { log_.Write("music.Resume"); }
    Foundation::IObservable<Platform::AudioPlayerStatus>& StatusAsObservable() override { return status; }
    // Public so that a test can report a playback status itself; the sequencer sees it through
    // StatusAsObservable.
    Foundation::EventStream<Platform::AudioPlayerStatus> status;

private:
    Log& log_;
};

// A finished play of which just the two combo flags vary. The other values are fixed, as the cases
// differ in nothing else of the result.
class FakeResult final : public IPlaySessionResult {
public:
    FakeResult(bool fullCombo, bool allFantastic) : fullCombo_(fullCombo), allFantastic_(allFantastic) {}
    std::int32_t MstMusicStageVariantId() const override { return 1; }
    std::int32_t Score() const override { return 0; }
    std::int32_t PerfectCount() const override { return 0; }
    std::int32_t GreatCount() const override { return 0; }
    std::int32_t GoodCount() const override { return 0; }
    std::int32_t BadCount() const override { return 0; }
    std::int32_t MissCount() const override { return 0; }
    std::int32_t MaxComboCount() const override { return 0; }
    bool IsFullCombo() const override { return fullCombo_; }
    bool IsAllFantastic() const override { return allFantastic_; }
    Velmora::ScoreRank ScoreRank() const override { return Velmora::ScoreRank::S; }
    const Velmora::RatingBaseScore& RatingBaseScore() const override { return rating_; }
    std::int32_t PreviousRank() const override { return 0; }
    bool UpdateComboCount() const override { return false; }
    bool UpdateScoreCount() const override { return false; }
    std::int32_t CharacterPreviousExp() const override { return 0; }
    std::int32_t UserPreviousExp() const override { return 0; }

private:
    bool fullCombo_;
    bool allFantastic_;
    Velmora::RatingBaseScore rating_{};
};

class FakePlaySession final : public IPlaySessionUseCase {
public:
    explicit FakePlaySession(Log& log) : log_(log) {}
    std::shared_ptr<IPlaySession> Create(std::int32_t) override { return nullptr; }
    std::shared_ptr<const IPlaySessionResult> FinishAndReward() override {
        log_.Write("FinishAndReward");
        return result;
    }
    std::shared_ptr<IPlaySession> Retry() override {
        log_.Write("Retry");
        return nullptr;
    }
    // The default has no full combo, which leads straight to the clear view. It is returned as it
    // stands when FinishAndReward is called, so a test replaces it before the music ends.
    std::shared_ptr<const IPlaySessionResult> result = std::make_shared<FakeResult>(false, false);

private:
    Log& log_;
};

class FakeMusicScore final : public IMusicScoreUseCase {
public:
    explicit FakeMusicScore(Log& log) : log_(log) {}
    void Init() override { log_.Write("score.Init"); }
    std::shared_ptr<const IMstCharacterVariant> GetCharacterInfomation() const override { return nullptr; }
    MusicInfomation GetMusicInfomation() const override { return {}; }
    float ScoreSpeed() const override { return 5.0f; }
    float TapSeVolume() const override { return 1.0f; }
    std::shared_ptr<IScore> GetScore() const override { return nullptr; }
    InputResult FlickUpLane(int, float) override { return {}; }
    InputResult FlickLeftLane(int, float) override { return {}; }
    InputResult FlickRightLane(int, float) override { return {}; }
    void SwitchLane(int, int, float) override {}
    InputResult StartPressLane(int, float) override { return {}; }
    void RegisterPressLane(int, float) override {}
    NoteResult StopPressLane(int, float) override { return NoteResult::None; }
    void ReleasePressLane(int, float) override {}
    std::shared_ptr<IPlaySession> GetCurrentSession() const override { return nullptr; }
    bool IsGameOver() const override { return false; }
    void Tick(float, std::vector<TickResult>& results) override { results.clear(); }
    std::vector<TickResult> Tick(float) override { return {}; }
    Foundation::IObservable<Foundation::Unit>& GameOverEventAsObservable() override { return gameOver; }
    Foundation::EventStream<Foundation::Unit> gameOver;

private:
    Log& log_;
};

class FakeInput final : public IInputPresenter {
public:
    explicit FakeInput(Log& log) : log_(log) {}
    void ReleaseAllTouches() override { log_.Write("ReleaseAllTouches"); }

private:
    Log& log_;
};

// Waits run when the test says their time has come.
class ManualTimer final : public IPlayTimer {
public:
    Foundation::Subscription After(double seconds, std::function<void()> callback) override {
        waits.push_back({seconds, std::move(callback)});
        // An empty subscription, so letting go of it does not remove the wait from the list.
        return {};
    }
    void FireAll() {
        // Moved out first, which leaves the member empty: a callback that calls After then adds to
        // a new list instead of changing the one being walked.
        auto due = std::move(waits);
        for (auto& [seconds, callback] : due) callback();
    }
    std::vector<std::pair<double, std::function<void()>>> waits;
};

class NoGameOverDebug final : public IDebug {
public:
    bool DisableGameOverMode() const override { return true; }
    bool IsEnableSampleMusicStage() const override { return false; }
    int ScoreWindowToUse() const override { return 0; }
};

// What can happen to a play, as the scene's views, the music and the rules report it.
enum class Event {
    IntroShown,     // the intro finished appearing
    TwoSeconds,     // the wait after it
    IntroHidden,    // the intro went
    PlayViewShown,  // OnPlayViewShowEnd
    TapPause,
    FocusLost,  // OnPause, the app went to the background
    Resume,
    LifeZero,  // the game-over event inside a tick, then the tick ends
    MusicEnd,  // play end, reported on two frames
    Retry,
    Retire,
    ComboEnd,
    ClearEnd,
};

struct Fixture {
    // Declared first because the fakes below keep a reference to it: members are built from top to
    // bottom and destroyed in reverse, so it is there before them and after them.
    Log log;
    std::shared_ptr<FakeWireFrame> wireFrame = std::make_shared<FakeWireFrame>(log);
    std::shared_ptr<FakeMusic> music = std::make_shared<FakeMusic>(log);
    std::shared_ptr<FakePlaySession> session = std::make_shared<FakePlaySession>(log);
    std::shared_ptr<FakeMusicScore> score = std::make_shared<FakeMusicScore>(log);
    std::shared_ptr<ManualTimer> timer = std::make_shared<ManualTimer>();
    std::unique_ptr<PlaySceneSequencer> sequencer;

    // Without an argument the sequencer gets a null debug, and the cases expect game over to work
    // as usual.
    explicit Fixture(std::shared_ptr<const IDebug> debug = nullptr) {
        sequencer = std::make_unique<PlaySceneSequencer>(PlaySceneSequencer::Collaborators{
            std::move(debug), wireFrame, session, score, music, std::make_shared<FakeInput>(log), timer,
            [this] { log.Write("ActivateHighway"); }});
        sequencer->Init();
        sequencer->Start();
        // Removes the calls of Init and Start, which have a test of their own; a case's list
        // begins with what follows ShowIntro.
        log.calls.clear();
    }

    // Returns nothing because ASSERT_EQ can be used only in a void function. A failed assertion
    // leaves just this event; the loop in the test goes on with the next one.
    void Run(Event event) {
        switch (event) {
            case Event::IntroShown:
                wireFrame->introShown();
                break;
            case Event::TwoSeconds:
                ASSERT_EQ(timer->waits.size(), 1u);
                EXPECT_EQ(timer->waits.front().first, PlaySceneSequencer::IntroWaitSeconds);
                timer->FireAll();
                break;
            case Event::IntroHidden:
                wireFrame->introHidden();
                break;
            case Event::PlayViewShown:
                sequencer->OnPlayViewShowEnd();
                break;
            case Event::TapPause:
                sequencer->OnTapPause();
                break;
            case Event::FocusLost:
                sequencer->OnPause();
                break;
            case Event::Resume:
                sequencer->OnResume();
                break;
            case Event::LifeZero:
                // The marker between the event and AfterTick shows where the work is done: "(tick
                // ends)" before "music.Pause" and "ShowGameOver" means the event itself did not
                // yet stop the play.
                score->gameOver.OnNext({});
                log.Write("(tick ends)");
                sequencer->AfterTick();
                break;
            case Event::MusicEnd:
                music->status.OnNext(Platform::AudioPlayerStatus::PlayEnd);
                // The second report must change nothing: the cases expect a single
                // FinishAndReward, so a play is rewarded once.
                music->status.OnNext(Platform::AudioPlayerStatus::PlayEnd);
                break;
            case Event::Retry:
                sequencer->OnRetry();
                break;
            case Event::Retire:
                sequencer->OnRetire();
                break;
            case Event::ComboEnd:
                sequencer->GameComboDisplayEnd();
                break;
            case Event::ClearEnd:
                sequencer->GameClearViewSequenceEnd();
                break;
        }
    }
};

TEST(PlaySceneSequencerTest, InitSetsTheMusicUpAndShowsTheRootStartShowsTheIntro) {
    Log log;
    auto wireFrame = std::make_shared<FakeWireFrame>(log);
    // Built by hand because the fixture clears the log after the start. Debug and the highway
    // callback are empty: the intro does not finish here, so nothing gets as far as the highway.
    PlaySceneSequencer sequencer({nullptr,
                                  wireFrame,
                                  std::make_shared<FakePlaySession>(log),
                                  std::make_shared<FakeMusicScore>(log),
                                  std::make_shared<FakeMusic>(log),
                                  std::make_shared<FakeInput>(log),
                                  std::make_shared<ManualTimer>(),
                                  {}});
    sequencer.Init();
    sequencer.Start();
    // A second Start must not show a second intro; the list below holds ShowIntro once.
    sequencer.Start();
    EXPECT_EQ(log.calls, (Calls{"score.Init", "music.SetTapSEVolume", "ShowRoot", "ShowIntro"}));
}

struct FlowCase {
    const char* name;
    std::vector<Event> events;
    Calls calls;
    bool fullCombo = false;
    bool allFantastic = false;
};

using E = Event;
// The shortest way from a started scene to running music. The events build on each other:
// TwoSeconds needs the wait that follows IntroShown, and IntroHidden needs the callback from
// HideIntro.
const std::vector<Event> kToPlay = {E::IntroShown, E::TwoSeconds, E::IntroHidden, E::PlayViewShown};
// What kToPlay leaves in the log. "ActivateHighway" and "music.Play" need the last event, as the
// case that stops at IntroHidden ends with "ShowPlayView".
const Calls kPlayCalls = {"HideIntro", "ShowPlayView", "ActivateHighway", "music.Play"};

std::vector<Event> Playing(std::vector<Event> then) {
    // A copy, so the shared list stays as it is. Playing({E::FocusLost}) gives five events: the
    // four of the intro, then FocusLost.
    std::vector<Event> all = kToPlay;
    all.insert(all.end(), then.begin(), then.end());
    return all;
}
Calls AfterPlay(Calls then) {
    Calls all = kPlayCalls;
    all.insert(all.end(), then.begin(), then.end());
    return all;
}

class PlaySceneFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PlaySceneFlowTest, EventsGiveTheseCallsInThisOrder) {
    const FlowCase& c = GetParam();
    Fixture f;
    f.session->result = std::make_shared<FakeResult>(c.fullCombo, c.allFantastic);
    for (Event event : c.events) f.Run(event);
    EXPECT_EQ(f.log.calls, c.calls);
}

// Events that should have no effect are repeated or placed late in a case, and leave no text
// behind. In RetryFromThePauseIsNotRewarded the music end after Retry adds no FinishAndReward, and
// in GiveUpGoesHomeOnce the second Retire adds no second TransiteToHome. With a full combo the
// clear view waits for ComboEnd, which is why the all-fantastic case, without that event, stops at
// its combo view.
INSTANTIATE_TEST_SUITE_P(
    Flows, PlaySceneFlowTest,
    ::testing::Values(
        FlowCase{"IntroThenTwoSecondsThenThePlay", kToPlay, kPlayCalls},
        FlowCase{"NothingPausesDuringTheIntro",
                 {E::TapPause, E::FocusLost, E::IntroShown, E::FocusLost, E::TwoSeconds, E::TapPause, E::IntroHidden},
                 {"HideIntro", "ShowPlayView"}},
        FlowCase{"PauseAndResumeReanchorTheMusic", Playing({E::TapPause, E::Resume}),
                 AfterPlay({"music.Pause", "ShowPause", "ReleaseAllTouches", "HidePause", "music.Resume"})},
        FlowCase{"ASecondPauseWhilePausedIsIgnored", Playing({E::TapPause, E::TapPause, E::FocusLost}),
                 AfterPlay({"music.Pause", "ShowPause", "ReleaseAllTouches"})},
        FlowCase{"FocusLossPauses", Playing({E::FocusLost}),
                 AfterPlay({"music.Pause", "ShowPause", "ReleaseAllTouches"})},
        FlowCase{"GameOverAfterTheTickNoReward", Playing({E::LifeZero, E::TapPause, E::MusicEnd}),
                 AfterPlay({"(tick ends)", "music.Pause", "ShowGameOver"})},
        FlowCase{"RetryAfterGameOverStartsANewSessionAndReloadsOnce", Playing({E::LifeZero, E::Retry, E::Retry}),
                 AfterPlay({"(tick ends)", "music.Pause", "ShowGameOver", "Retry", "ReloadScene"})},
        FlowCase{"RetryFromThePauseIsNotRewarded", Playing({E::TapPause, E::Retry, E::MusicEnd}),
                 AfterPlay({"music.Pause", "ShowPause", "ReleaseAllTouches", "Retry", "ReloadScene"})},
        FlowCase{"GiveUpGoesHomeOnce", Playing({E::TapPause, E::Retire, E::Retire}),
                 AfterPlay({"music.Pause", "ShowPause", "ReleaseAllTouches", "TransiteToHome"})},
        FlowCase{"ClearWithAGoodShowsTheClearViewThenTheResult", Playing({E::MusicEnd, E::ClearEnd, E::ClearEnd}),
                 AfterPlay({"FinishAndReward", "HidePlayView", "ShowGameClear", "TransiteToPlayRsult"})},
        FlowCase{
            "ClearWithAGreatShowsThePlainFullCombo", Playing({E::MusicEnd, E::ComboEnd, E::ClearEnd}),
            AfterPlay({"FinishAndReward", "HidePlayView", "ShowFullCombo", "ShowGameClear", "TransiteToPlayRsult"}),
            true, false},
        FlowCase{"ClearAllPerfectShowsTheAllFantasticView", Playing({E::MusicEnd, E::LifeZero, E::TapPause}),
                 AfterPlay({"FinishAndReward", "HidePlayView", "ShowFullCombo(GameAllFantasticView)", "(tick ends)"}),
                 true, true}),
    [](const ::testing::TestParamInfo<FlowCase>& row) { return std::string(row.param.name); });

TEST(PlaySceneSequencerTest, WithGameOverDisabledLifeAtZeroPlaysOn) {
    Fixture f(std::make_shared<NoGameOverDebug>());
    // LifeZero leaves just the tick marker, so the music end can still reward the play. The
    // default result has no full combo and no ClearEnd is sent, so the list stops at
    // "ShowGameClear".
    for (Event event : Playing({E::LifeZero, E::MusicEnd})) f.Run(event);
    EXPECT_EQ(f.log.calls, AfterPlay({"(tick ends)", "FinishAndReward", "HidePlayView", "ShowGameClear"}));
}

}  // namespace
}  // namespace Velmora::Presentation
