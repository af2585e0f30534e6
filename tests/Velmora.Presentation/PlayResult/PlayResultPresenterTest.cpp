/*
 * Tests the result presenter with its view, its use cases and its master data replaced by fakes. A
 * test fills the fixture's use case with unlocks, asks the presenter for its view model, then
 * plays taps and button presses as direct method calls. What the presenter asks of the wire frame
 * lands as text in one list that is compared whole, so order, extra calls and missing calls count
 * alike. The answer to the character offer is given by calling a callback that the wire frame
 * kept.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Velmora.Domain/Entities/CharacterVariantUnlockInfo.h"
#include "Velmora.Domain/Entities/StageUnlockInfo.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResult.h"
#include "Velmora.Presentation/PlayResult/PlayResultPresenter.h"
#include "support/FakeMaster.h"

// The result screen's presenter over a recording wire frame: which notice each tap brings, the
// character change offer, and leaving once.
namespace Velmora::Presentation {
namespace {

using Testing::FakeMaster;

// Ids go into the text, as in "Stage 2" or "Character 21", so one comparison checks both which
// notice came and when.
struct RecordingWireFrame final : IPlayResultSceneWireFrame {
    void ShowResult() override { calls.push_back("ShowResult"); }
    void ShowStageUnlock(const PlayResultUnlockStageViewModel& unlock) override {
        calls.push_back("Stage " + std::to_string(unlock.StageNumber));
    }
    void ShowCharacterUnlock(const PlayResultUnlockCharacterViewModel& unlock) override {
        calls.push_back("Character " + std::to_string(unlock.MstCharacterVariantId));
    }
    void ShowCharacterComplete() override { calls.push_back("UnitComplete"); }
    void ShowCharacterChangeView(std::function<void()> ok, std::function<void()> cancel) override {
        calls.push_back("ChangeOffer");
        // Kept rather than run: the offer stays open until a test calls one of them, which stands
        // for the user's answer.
        onOK = std::move(ok);
        onCancel = std::move(cancel);
    }
    void HideCharacterUnlock() override { calls.push_back("HideCharacter"); }
    void TransiteToHome() override { calls.push_back("Home"); }
    void TransiteToPlay() override { calls.push_back("Play"); }

    std::vector<std::string> calls;
    std::function<void()> onOK, onCancel;
};

struct FakePlayResultUseCase final : IPlayResultUseCase {
    std::shared_ptr<const IPlayResult> GetPlayResult() const override {
        // Each call makes a new result and raises the count, so a presenter that asked twice would
        // be noticed.
        ++resultCalls;
        return std::make_shared<PlayResult>(values);
    }
    std::vector<std::shared_ptr<const IStageUnlockInfo>> GetStageUnlockInfos() const override { return stages; }
    std::vector<std::shared_ptr<const ICharacterVariantUnlockInfo>> GetCharacterVariantUnlockInfo() const override {
        return characters;
    }
    bool IsCharacterCompleted() const override { return unitComplete; }
    void ChangeToUnlockedCharacter(std::int32_t id) override { changedTo.push_back(id); }
    void UpdateUserInfo() override { ++userWrites; }

    PlayResult::Values values;
    std::vector<std::shared_ptr<const IStageUnlockInfo>> stages;
    std::vector<std::shared_ptr<const ICharacterVariantUnlockInfo>> characters;
    bool unitComplete = false;
    std::vector<int> changedTo;
    int userWrites = 0;
    mutable int resultCalls = 0;
};

struct CountingPlaySessionUseCase final : IPlaySessionUseCase {
    std::shared_ptr<IPlaySession> Create(std::int32_t) override { return nullptr; }
    std::shared_ptr<const IPlaySessionResult> FinishAndReward() override { return nullptr; }
    // Returns no session, so the transition to the play must not depend on the returned pointer.
    std::shared_ptr<IPlaySession> Retry() override {
        ++retries;
        return nullptr;
    }
    int retries = 0;
};

struct PresenterFixture {
    // Gives the master stages 2 and 3 and variants 21 and 22, the ids the cases refer to. Stage 42
    // is not among them, which the UnknownStage case relies on.
    PresenterFixture() {
        master->Preset(7, 12, 1)
            .Stage(2, 6)
            .Stage(3, 13)
            .Character(1)
            .CharacterVariant(21, 1, 8, 7)
            .CharacterVariant(22, 1, 16, 99);
    }
    // Unlocks by id: characters from the master's variants, stages from its stages (an id it
    // does not know gives an info without a stage).
    void Unlock(std::vector<int> characterIds, std::vector<int> stageIds, bool unitComplete) {
        // Goes by the requested ids, not by the master's order, so the queue keeps the order the
        // case wrote: stages {3, 2} give stage 3 before stage 2. A character id that the master
        // lacks adds nothing.
        for (int id : characterIds) {
            for (const auto& v : master->characterVariants) {
                if (v->Id() == id) useCase->characters.push_back(std::make_shared<CharacterVariantUnlockInfo>(v));
            }
        }
        for (int id : stageIds) {
            // Stays null when no id matches, and the info is still added, so the presenter meets
            // an unlock without a stage. For {42, 2} the use case holds two infos, the first with
            // a null stage.
            std::shared_ptr<const IMstMusicStage> stage;
            for (const auto& s : master->stages) {
                if (s->Id() == id) stage = s;
            }
            useCase->stages.push_back(std::make_shared<StageUnlockInfo>(stage));
        }
        useCase->unitComplete = unitComplete;
    }
    PlayResultPresenter& Presenter() {
        // Built on first use, after the test has set up the use case, and kept, so that the calls
        // of one test reach the same presenter with its queues and its state.
        if (!presenter) presenter = std::make_unique<PlayResultPresenter>(wireFrame, sessions, useCase, master);
        return *presenter;
    }
    // Dispatches until everything is dispatched (or `limit` taps), as taps after the sequence.
    std::vector<std::string> TapThroughNotices(int limit = 10) {
        int dispatched = 0;
        // Subscribed before the first tap and written into the wire frame's own list, so the end
        // marker has a place in the order of the notices.
        auto subscription = Presenter().OnAllUnlockDispatched().Subscribe([&](const Foundation::Unit&) {
            ++dispatched;
            wireFrame->calls.push_back("AllDispatched");
        });
        Presenter().GetPlayResultViewModel();
        // The count stops the taps at the end of the queue, while the limit ends the loop if the
        // event does not come; the missing "AllDispatched" then fails the comparison.
        for (int i = 0; i < limit && dispatched == 0; ++i) Presenter().ExecuteDispatchUnlockPresentation();
        return wireFrame->calls;
    }

    std::shared_ptr<FakeMaster> master = std::make_shared<FakeMaster>();
    std::shared_ptr<RecordingWireFrame> wireFrame = std::make_shared<RecordingWireFrame>();
    std::shared_ptr<CountingPlaySessionUseCase> sessions = std::make_shared<CountingPlaySessionUseCase>();
    std::shared_ptr<FakePlayResultUseCase> useCase = std::make_shared<FakePlayResultUseCase>();
    std::unique_ptr<PlayResultPresenter> presenter;
};

struct NoticeCase {
    const char* name;
    std::vector<int> characters;
    std::vector<int> stages;
    bool unitComplete;
    bool unlockNeeded;
    std::vector<std::string> taps;
};

class PlayResultNotices : public testing::TestWithParam<NoticeCase> {};

TEST_P(PlayResultNotices, EachTapShowsTheNextNoticeCharactersFirstThenStagesThenTheUnit) {
    PresenterFixture f;
    f.Unlock(GetParam().characters, GetParam().stages, GetParam().unitComplete);
    // The view model is asked for here and again inside TapThroughNotices. A second call that
    // queued the unlocks again would double the notices in the list.
    EXPECT_EQ(f.Presenter().GetPlayResultViewModel()->UnlockNeeded(), GetParam().unlockNeeded);
    EXPECT_EQ(f.TapThroughNotices(), GetParam().taps);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, PlayResultNotices,
    testing::Values(
        NoticeCase{"Nothing", {}, {}, false, false, {"AllDispatched"}},
        NoticeCase{"TwoCharactersAndAStage",
                   {21, 22},
                   {2},
                   false,
                   true,
                   {"Character 21", "Character 22", "Stage 2", "AllDispatched"}},
        NoticeCase{
            "StagesThenTheUnit", {}, {3, 2}, true, true, {"Stage 3", "Stage 2", "UnitComplete", "AllDispatched"}},
        NoticeCase{"OnlyTheUnit", {}, {}, true, true, {"UnitComplete", "AllDispatched"}},
        // A stage that master data no longer has is left out of the notices.
        NoticeCase{"UnknownStage", {}, {42, 2}, false, true, {"Stage 2", "AllDispatched"}}),
    [](const testing::TestParamInfo<NoticeCase>& row) { return std::string(row.param.name); });

TEST(PlayResultPresenter, TheViewModelIsBuiltOnceFromTheResultAndTheCharacterNoticeFromMasterData) {
    PresenterFixture f;
    f.useCase->values.MusicTitle = "Clockwork Meteor";
    f.useCase->values.Score = 123456;
    f.useCase->values.ScoreRank = ScoreRank::S;
    f.useCase->values.PreviousRank = 3;
    f.useCase->values.UserPreviousExp = 9;
    f.useCase->values.IsFullCombo = true;
    f.Unlock({21, 22}, {}, false);
    const auto first = f.Presenter().GetPlayResultViewModel();
    // Compares pointers, so an equal copy would not pass: the second request has to return the
    // object of the first.
    EXPECT_EQ(f.Presenter().GetPlayResultViewModel(), first);
    EXPECT_EQ(f.useCase->resultCalls, 1);
    EXPECT_EQ(first->MusicTitle(), "Clockwork Meteor");
    EXPECT_EQ(first->Score(), 123456);
    EXPECT_EQ(first->ScoreRank(), ScoreRank::S);
    EXPECT_EQ(first->PreviousRank(), 3);
    EXPECT_EQ(first->UserPreviousExp(), 9);
    EXPECT_TRUE(first->IsFullCombo());
    EXPECT_EQ(f.Presenter().PendingCharacterUnlocks(), 2u);
}

TEST(PlayResultPresenter, TheCharacterOfferChangesOnOkOnlyAndEitherAnswerClosesTheNoticeAndMovesOn) {
    for (const bool accept : {true, false}) {
        PresenterFixture f;
        f.Unlock({21}, {2}, false);
        f.Presenter().GetPlayResultViewModel();
        f.Presenter().ExecuteDispatchUnlockPresentation();
        f.Presenter().OnCharacterUnlockViewClicked();
        // Calling an empty std::function throws, so the test stops here if no offer was made.
        ASSERT_TRUE(f.wireFrame->onOK && f.wireFrame->onCancel);
        accept ? f.wireFrame->onOK() : f.wireFrame->onCancel();
        EXPECT_EQ(f.useCase->changedTo, accept ? std::vector<int>{21} : std::vector<int>{}) << accept;
        // "Stage 2" follows without another tap: the answer itself hides the character notice and
        // brings the next one. Refusing gives the same list and differs just in changedTo staying
        // empty.
        EXPECT_EQ(f.wireFrame->calls,
                  (std::vector<std::string>{"Character 21", "ChangeOffer", "HideCharacter", "Stage 2"}))
            << accept;
    }
}

TEST(PlayResultPresenter, TheUnitCompleteTapDispatchesAndStoresTheUser) {
    PresenterFixture f;
    f.Unlock({}, {}, true);
    f.Presenter().GetPlayResultViewModel();
    f.Presenter().ExecuteDispatchUnlockPresentation();
    f.Presenter().OnViewTap();
    f.Presenter().UpdateUserDataWithCompleteViewing();
    // One write over the whole sequence, the tap and the explicit update taken together.
    EXPECT_EQ(f.useCase->userWrites, 1);
}

TEST(PlayResultPresenter, RetryStartsOnePlayAndLeavesOnceWhateverIsTappedAfter) {
    PresenterFixture f;
    f.Presenter().OnRetryButtonClicked();
    f.Presenter().OnRetryButtonClicked();
    f.Presenter().OnResultOKButtonClicked();
    EXPECT_EQ(f.sessions->retries, 1);
    EXPECT_EQ(f.wireFrame->calls, (std::vector<std::string>{"Play"}));

    // The other way round, with a presenter that has not left yet: after OK, a retry must neither
    // start a session nor log a second transition.
    PresenterFixture home;
    home.Presenter().OnResultOKButtonClicked();
    home.Presenter().OnRetryButtonClicked();
    EXPECT_EQ(home.sessions->retries, 0);
    EXPECT_EQ(home.wireFrame->calls, (std::vector<std::string>{"Home"}));
}

}  // namespace
}  // namespace Velmora::Presentation
