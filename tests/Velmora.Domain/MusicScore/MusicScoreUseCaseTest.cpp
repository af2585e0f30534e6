/*
 * Drives MusicScoreUseCase frame by frame and checks points, combo, life, skills, fever and the
 * calls made on the scene's outputs. Play wires the use case to fakes, with one Recorder standing
 * behind the output interfaces. A test presses lanes with StartPressLane, then calls Tick, which
 * applies the judgements to the session and returns them. State is read back from the returned
 * results, the session and the recorder's log. FakeScorer's fixed windows turn the chosen tap
 * times into known judgements.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Velmora.Domain/UseCases/MusicScore/MusicScoreUseCase.h"
#include "support/FakeCharts.h"
#include "support/FakeMaster.h"
#include "support/FakePlaySessionRepository.h"
#include "support/FakePreferenceRepository.h"

namespace Velmora {
namespace {

using namespace Velmora::Testing;

// Every call the use case makes on the scene's outputs, in order, as short words.
struct Recorder final : IComboOutput, IFeverOutput, ISkillPresenter, INoteResultPresenter {
    // One log shared by the four interfaces is what lets tests check the order between them, such
    // as a combo update coming before the note result. The exact words matter, since tests compare
    // them literally and FeverCalls filters by prefix.
    void UpdateComboCount(int count) override { log.push_back("combo " + std::to_string(count)); }
    void TriggerFeverChance(bool active) override { log.push_back(std::string("chance ") + (active ? "on" : "off")); }
    void TriggerFever(bool active) override { log.push_back(std::string("fever ") + (active ? "on" : "off")); }
    void SkillActivate(const SkillEvent& e) override { log.push_back("skill " + std::to_string(e.LaneIndex)); }
    // Results are logged by their enum number; the tests below rely on Miss 1, Bad 2, Great 4 and
    // Perfect 5.
    void DisplayNoteResult(NoteResult r) override { log.push_back("result " + std::to_string(static_cast<int>(r))); }
    std::vector<std::string> log;
};

FeverTimeInfo NoFever(bool triggered, int feverLine = 16) {
    FeverTimeInfo info;
    // A required count of 0 is met without a single fever Perfect, so fever counts as triggered
    // from the start. With 1 it stays unmet, because no fever chance opens in which a Perfect
    // could count.
    info.FeverRequiredCount = triggered ? 0 : 1;
    info.FeverLineNumber = feverLine;
    return info;
}

// Members are destroyed in reverse order, so the gameOver subscription goes first, then the use
// case, and the recorder both of them refer to outlives them. The use case holds the recorder's
// address and the lambda captures this, so a Play must stay where it was built.
struct Play {
    explicit Play(const std::vector<TapSpec>& taps, FeverTimeInfo fever = NoFever(false), int perfectBonus = 1,
                  int hpRecovery = 20) {
        // Variant 7 points to preset 3, and Create looks up both, so they have to be in master
        // before the session is created.
        master->characterVariants.push_back(MakeCharacterVariant(7, 1, 0, 3));
        master->presets.push_back(std::make_shared<FakePreset>(3, hpRecovery, perfectBonus));
        master->stages.push_back(std::make_shared<FakeStage>(1, "First", 0));
        master->stageVariants.push_back(std::make_shared<FakeStageVariant>(11, 1, GameDifficulty::Wizard));
        // The chart must be in place before Init, which throws when none is loaded.
        scores->current = MakeChart(taps);
        sessions->Create(11, 7, fever, RatingBaseScore{});
        MusicScoreUseCase::Outputs outputs;
        outputs.feverOutputs = {&recorder};
        outputs.comboOutputs = {&recorder};
        outputs.skillPresenter = &recorder;
        outputs.noteResultPresenter = &recorder;
        useCase = std::make_unique<MusicScoreUseCase>(master, scores, sessions, preference,
                                                      std::make_shared<FakeScorer>(), outputs);
        gameOver = useCase->GameOverEventAsObservable().Subscribe(
            [this](const Foundation::Unit&) { recorder.log.push_back("gameover"); });
        useCase->Init();
    }

    // Reads the current play at each call and dereferences it, so it must not be used after a test
    // has reset sessions->current.
    IPlaySession& Session() { return *sessions->Current(); }

    std::shared_ptr<FakeMaster> master = std::make_shared<FakeMaster>();
    std::shared_ptr<FakeScoreRepository> scores = std::make_shared<FakeScoreRepository>();
    std::shared_ptr<FakePlaySessionRepository> sessions = std::make_shared<FakePlaySessionRepository>(master);
    std::shared_ptr<FakePreferenceRepository> preference = std::make_shared<FakePreferenceRepository>();
    Recorder recorder;
    std::unique_ptr<MusicScoreUseCase> useCase;
    Foundation::Subscription gameOver;
};

// One judgement and its expected outcome. The offset picks the result through FakeScorer: 0 is
// Perfect, 0.04 Great, 0.07 Good and 0.09 Bad.
struct PointsRow {
    const char* name;
    int comboBefore;
    int perfectBonus;
    float offset;  // of the tap from the note's exact time, chooses the judgement
    bool feverTriggered;
    int line;  // the fever line is 16
    int points;
    int comboAfter;
};

class Points : public testing::TestWithParam<PointsRow> {};

TEST_P(Points, OfOneJudgement) {
    const auto& row = GetParam();
    Play play({{0, 1.0f, row.line}}, NoFever(row.feverTriggered), row.perfectBonus);
    // Raises the combo directly on the session, without scoring, so the final score holds just the
    // one judged note.
    for (int i = 0; i < row.comboBefore; ++i) {
        play.Session().IncreaseCombo();
    }
    play.useCase->StartPressLane(0, 1.0f + row.offset);
    const auto results = play.useCase->Tick(1.0f + row.offset);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Score, row.points);
    EXPECT_EQ(play.Session().Score(), row.points);
    EXPECT_EQ(play.Session().ComboCount(), row.comboAfter);
}

INSTANTIATE_TEST_SUITE_P(ComboBonusPerfectBonusAndFever, Points,
                         testing::Values(PointsRow{"PerfectAtCombo29", 28, 1, 0.0f, false, 0, 200, 29},
                                         PointsRow{"PerfectBonusBelowCombo30", 28, 3, 0.0f, false, 0, 600, 29},
                                         PointsRow{"PerfectAtCombo30", 29, 1, 0.0f, false, 0, 220, 30},
                                         PointsRow{"BonusBeforeComboRate", 29, 2, 0.0f, false, 0, 440, 30},
                                         PointsRow{"GreatAtCombo70", 69, 3, 0.04f, false, 0, 180, 70},
                                         PointsRow{"PerfectAtCombo130", 129, 1, 0.0f, false, 0, 260, 130},
                                         PointsRow{"PerfectAtCombo250", 249, 1, 0.0f, false, 0, 300, 250},
                                         PointsRow{"GoodResetsComboAndGetsNoBonus", 100, 1, 0.07f, false, 0, 100, 0},
                                         PointsRow{"BadResetsCombo", 100, 1, 0.09f, false, 0, 50, 0},
                                         PointsRow{"FeverDoublesOnTheFeverLine", 69, 1, 0.0f, true, 16, 480, 70},
                                         PointsRow{"FeverDoesNotDoubleBeforeTheLine", 69, 1, 0.0f, true, 15, 240, 70},
                                         PointsRow{"UntriggeredFeverDoesNotDouble", 69, 1, 0.0f, false, 16, 240, 70}),
                         [](const testing::TestParamInfo<PointsRow>& row) { return row.param.name; });

TEST(MusicScoreTick, ThreeJudgementsInOneFrameAreAppliedInOrder) {
    // Lanes 0 and 1 are tapped in the frame; lane 2's note has just passed.
    Play play({{0, 1.0f}, {1, 1.0f}, {2, 0.9f}}, NoFever(false), 2);
    for (int i = 0; i < 10; ++i) {
        play.Session().IncreaseCombo();
    }
    play.useCase->StartPressLane(0, 1.0f);
    // Presses are judged at their own time, not at the frame's: lane 1 is 0.04 late and so Great,
    // and lane 0 stays Perfect although the frame runs at 1.05. Lane 2's note is 0.15 past by
    // then, which makes it a Miss.
    play.useCase->StartPressLane(1, 1.04f);
    const auto results = play.useCase->Tick(1.05f);

    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].ScoreResult.Result, NoteResult::Perfect);
    EXPECT_EQ(results[0].Score, 400);
    EXPECT_EQ(results[1].ScoreResult.Result, NoteResult::Great);
    EXPECT_EQ(results[1].Score, 150);
    EXPECT_EQ(results[2].ScoreResult.Result, NoteResult::Miss);
    EXPECT_EQ(results[2].ScoreResult.Index, 2);
    EXPECT_EQ(results[2].Score, 0);
    // Each judgement updates the combo before its result is shown, and is finished before the next
    // one starts. The combo runs 10, 11, 12, then 0.
    EXPECT_EQ(play.recorder.log,
              (std::vector<std::string>{"combo 11", "result 5", "combo 12", "result 4", "combo 0", "result 1"}));
    EXPECT_EQ(play.Session().Score(), 550);
    EXPECT_EQ(play.Session().MaxComboCount(), 12);
    // The one Miss costs 10 of the 100 life a play starts with.
    EXPECT_EQ(play.Session().HitPoint(), 90);
}

TEST(MusicScoreTick, AKeptListHoldsOnlyTheLatestFramesJudgements) {
    Play play({{0, 1.0f}, {1, 2.0f}});
    std::vector<TickResult> kept{TickResult{}};  // whatever a caller left in it
    play.useCase->StartPressLane(0, 1.0f);
    play.useCase->Tick(1.0f, kept);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].ScoreResult.Result, NoteResult::Perfect);
    // The next note is still 0.5 s away, so nothing is judged, and the Perfect of the earlier
    // frame must be gone from the list.
    play.useCase->Tick(1.5f, kept);
    EXPECT_TRUE(kept.empty());
    play.useCase->Tick(2.2f, kept);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].ScoreResult.Result, NoteResult::Miss);
    EXPECT_EQ(kept[0].ScoreResult.Index, 1);
}

// The outputs are told of changes only, so a quiet frame sends not even an unchanged combo count.
TEST(MusicScoreTick, AFrameWithoutJudgementsTellsNoOutput) {
    Play play({{0, 5.0f}});
    EXPECT_TRUE(play.useCase->Tick(1.0f).empty());
    EXPECT_TRUE(play.recorder.log.empty());
}

TEST(MusicScoreTick, StartPressOnAnEmptyLaneJudgesNothing) {
    Play play({{0, 1.0f}});
    // Lane 3 exists, since MakeChart builds six lanes, but it holds no note, so the press answers
    // with a default InputResult and leaves nothing for Tick.
    const auto answer = play.useCase->StartPressLane(3, 1.0f);
    EXPECT_EQ(answer, InputResult{});
    EXPECT_TRUE(play.useCase->Tick(1.0f).empty());
    EXPECT_EQ(play.Session().Score(), 0);
}

TEST(MusicScoreTick, WithoutACurrentPlayFailsClearly) {
    Play play({{0, 1.0f}});
    play.sessions->current.reset();
    EXPECT_THROW(play.useCase->Tick(1.0f), std::logic_error);
    EXPECT_THROW((void)play.useCase->IsGameOver(), std::logic_error);
}

TEST(MusicScoreLife, GameOverFiresInsideTheJudgementThatEmptiesLife) {
    // A Bad at 10 life, then a Perfect in the same frame.
    Play play({{0, 1.0f}, {1, 1.0f}});
    // Leaves 10 life, exactly what one Bad costs.
    play.Session().DecreaseHitPoint(90);
    play.useCase->StartPressLane(0, 1.09f);
    play.useCase->StartPressLane(1, 1.0f);
    // Starting at -1 tells a probe that never ran apart from one that saw a score of 0. Reading 0
    // shows that the event fires before the Bad's 50 points are added; the final 250 is that 50
    // plus 200 for the Perfect.
    int scoreAtGameOver = -1;
    auto probe = play.useCase->GameOverEventAsObservable().Subscribe(
        [&](const Foundation::Unit&) { scoreAtGameOver = play.Session().Score(); });
    play.useCase->Tick(1.1f);

    EXPECT_EQ(play.recorder.log, (std::vector<std::string>{"combo 0", "gameover", "result 2", "combo 1", "result 5"}));
    EXPECT_EQ(scoreAtGameOver, 0);
    EXPECT_EQ(play.Session().Score(), 250);  // the Bad still scores
    EXPECT_TRUE(play.useCase->IsGameOver());
    EXPECT_EQ(play.Session().HitPoint(), 0);
}

TEST(MusicScoreLife, GameOverFiresOncePerCrossingAndSkillsHeal) {
    Play play({{0, 1.0f}, {0, 2.0f, 0, NoteAttributes::Skill}, {0, 3.0f}, {1, 4.0f, 0, NoteAttributes::Skill}},
              NoFever(false), 1, 10);
    // Leaves 5 life, less than the 10 a Miss costs. Life stops at 0 and does not go to -5, which
    // is why the heal below ends at 10 and not at 5.
    play.Session().DecreaseHitPoint(95);
    play.useCase->Tick(1.2f);  // Miss: 5 → 0
    play.useCase->StartPressLane(0, 2.0f);
    play.useCase->Tick(2.0f);  // Skill Perfect heals 10 from 0
    EXPECT_EQ(play.Session().HitPoint(), 10);
    play.useCase->Tick(3.2f);  // Miss: 10 → 0 again
    play.useCase->Tick(4.2f);  // Skill Miss at 0: no heal, no second event
    EXPECT_EQ(play.recorder.log,
              (std::vector<std::string>{"combo 0", "gameover", "result 1", "combo 1", "skill 0", "result 5", "combo 0",
                                        "gameover", "result 1", "combo 0", "result 1"}));
}

struct SkillRow {
    const char* name;
    int hpBefore;
    float offset;
    int hpAfter;
    bool activates;
};

class SkillNotes : public testing::TestWithParam<SkillRow> {};

TEST_P(SkillNotes, HealAndActivateFromGoodOn) {
    const auto& row = GetParam();
    Play play({{4, 1.0f, 0, NoteAttributes::Skill}}, NoFever(false), 1, 25);
    // Brings a fresh play with 100 life down to the row's starting value.
    play.Session().DecreaseHitPoint(100 - row.hpBefore);
    play.useCase->StartPressLane(4, 1.0f + row.offset);
    play.useCase->Tick(1.0f + row.offset);
    EXPECT_EQ(play.Session().HitPoint(), row.hpAfter);
    const bool activated =
        std::find(play.recorder.log.begin(), play.recorder.log.end(), "skill 4") != play.recorder.log.end();
    EXPECT_EQ(activated, row.activates);
}

// The preset heals 25, so 50 becomes 75 for Perfect and Good alike, and 90 stops at 100 where the
// sum would be 115. A Bad takes 10 life, 50 to 40, and gives no heal.
INSTANTIATE_TEST_SUITE_P(Table, SkillNotes,
                         testing::Values(SkillRow{"Perfect", 50, 0.0f, 75, true}, SkillRow{"Good", 50, 0.07f, 75, true},
                                         SkillRow{"HealStopsAtMaximum", 90, 0.0f, 100, true},
                                         SkillRow{"BadCostsLifeAndActivatesNothing", 50, 0.09f, 40, false}),
                         [](const testing::TestParamInfo<SkillRow>& row) { return row.param.name; });

FeverTimeInfo Fever(int required) {
    FeverTimeInfo info;
    info.IsFeverExist = true;
    info.FeverChanceBeginTime = 2.0f;
    info.FeverChanceEndTime = 4.0f;
    info.FeverBeginTime = 5.0f;
    info.NotesCount = 3;
    info.FeverRequiredCount = required;
    info.FeverLineNumber = 20;
    return info;
}

// Drops the combo, result and skill entries so that fever tests compare only the fever calls,
// still in their order.
std::vector<std::string> FeverCalls(const std::vector<std::string>& log) {
    std::vector<std::string> calls;
    for (const auto& entry : log) {
        if (entry.starts_with("chance") || entry.starts_with("fever")) {
            calls.push_back(entry);
        }
    }
    return calls;
}

// Perfects at 1.5 (before the chance), 2.5 and 3.0, a Great at 3.5; the notes at 5.5 lie
// after the fever line.
std::vector<TapSpec> FeverChart() {
    return {{0, 1.5f, 6}, {0, 2.5f, 10}, {0, 3.0f, 12}, {0, 3.5f, 14}, {0, 5.5f, 22}};
}

void PlayFeverChart(Play& play) {
    // Frames fall exactly on 2.0, 4.0 and 5.0, where the chance opens, closes and fever starts.
    // Presses at those times are more than 0.1 s ahead of the next note and judge nothing; 3.54 is
    // 0.04 late for the note at 3.5, a Great.
    for (float t : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.54f, 4.0f, 4.9f, 5.0f, 5.5f, 6.0f}) {
        play.useCase->StartPressLane(0, t);
        play.useCase->Tick(t);
    }
}

TEST(MusicScoreFever, ChanceOpensAndClosesAndFeverStartsWhenTriggered) {
    Play play(FeverChart(), Fever(2));
    PlayFeverChart(play);
    EXPECT_EQ(FeverCalls(play.recorder.log), (std::vector<std::string>{"chance on", "chance off", "fever on"}));
    EXPECT_EQ(play.Session().FeverCombo(), 2);  // the Great and the Perfect before the chance do not count
    EXPECT_TRUE(play.Session().IsFever());
    // 200 + 200 + 200 + 150 before the line, then 200 × 2 on it.
    EXPECT_EQ(play.Session().Score(), 1150);
}

TEST(MusicScoreFever, TooFewPerfectsTriggerNoFever) {
    Play play(FeverChart(), Fever(3));
    PlayFeverChart(play);
    EXPECT_EQ(FeverCalls(play.recorder.log), (std::vector<std::string>{"chance on", "chance off"}));
    EXPECT_FALSE(play.Session().IsFever());
    // The same hits as above, but the last Perfect pays 200 instead of 400.
    EXPECT_EQ(play.Session().Score(), 950);
}

TEST(MusicScoreFever, AVariantWithoutFeverTellsTheFeverOutputsNothing) {
    // A requirement of 0 would be met at once, so the silence below must come from IsFeverExist
    // being false.
    auto info = Fever(0);
    info.IsFeverExist = false;
    Play play(FeverChart(), info);
    PlayFeverChart(play);
    EXPECT_TRUE(FeverCalls(play.recorder.log).empty());
    EXPECT_FALSE(play.Session().IsFeverChance());
}

TEST(MusicScoreFever, EveryFeverOutputIsToldAndTickBeforeInitStillUpdatesIt) {
    auto master = std::make_shared<FakeMaster>();
    master->characterVariants.push_back(MakeCharacterVariant(7, 1, 0, 3));
    master->presets.push_back(std::make_shared<FakePreset>(3, 0, 1));
    auto sessions = std::make_shared<FakePlaySessionRepository>(master);
    // Built by hand rather than through Play, because Play calls Init and this test has to Tick
    // first. The outputs other than fever are left unset.
    sessions->Create(11, 7, Fever(1), RatingBaseScore{});
    Recorder first, second;
    MusicScoreUseCase::Outputs outputs;
    outputs.feverOutputs = {&first, &second};
    MusicScoreUseCase useCase(master, std::make_shared<FakeScoreRepository>(), sessions,
                              std::make_shared<FakePreferenceRepository>(), std::make_shared<FakeScorer>(), outputs);
    EXPECT_TRUE(useCase.Tick(2.0f).empty());
    EXPECT_EQ(first.log, (std::vector<std::string>{"chance on"}));
    EXPECT_EQ(second.log, first.log);
    EXPECT_THROW(useCase.Init(), std::runtime_error);  // no chart loaded
}

TEST(MusicScoreQuestions, AnswerFromTheCurrentPlayMasterDataAndPreferences) {
    Play play({{0, 1.0f}});
    // Changed after the use case was built and initialised, so the answers below show that it
    // reads the repository when asked and keeps no early copy.
    play.preference->speed = 7.5f;
    play.preference->volume = 0.25f;
    EXPECT_EQ(play.useCase->GetCharacterInfomation()->Id(), 7);
    const auto music = play.useCase->GetMusicInfomation();
    EXPECT_EQ(music.Variant->Id(), 11);
    EXPECT_EQ(music.Music->Name(), "First");
    EXPECT_EQ(play.useCase->ScoreSpeed(), 7.5f);
    EXPECT_EQ(play.useCase->TapSeVolume(), 0.25f);
    EXPECT_EQ(play.useCase->GetScore(), play.scores->current);
    EXPECT_EQ(play.useCase->GetCurrentSession(), play.sessions->current);
}

}  // namespace
}  // namespace Velmora
