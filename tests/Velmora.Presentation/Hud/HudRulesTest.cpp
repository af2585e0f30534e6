/*
 * Checks the numbers and choices behind the play HUD without drawing a frame: score text, cut-in
 * side, score counting, life, fever gauge and star marks. The formatting, lane and star rules are
 * plain calls compared with tables. The score view is stepped by hand, one Step per frame. The
 * life and fever models are built from a PlaySession made by the fixture, and a later change in
 * that session reaches them through Refresh, so those tests change the session first and refresh
 * afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySession.h"
#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/CutinViewController.h"
#include "Velmora.Presentation/Play/Hud/GameScoreView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreViewController.h"
#include "Velmora.Presentation/Play/Hud/HudViewModels.h"
#include "Velmora.Presentation/Play/Hud/PresentationUtility.h"
#include "support/FakeMaster.h"

namespace Velmora::Presentation {
namespace {

TEST(ToScoreFormat, WritesThousandsSeparatorsAndAtLeastOneDigit) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The pairs sit where grouping changes: 999 has no separator and 1000 has one, 1000000 keeps
    // its zero groups, and the sign of -1234 does not count as a digit. INT_MIN is there because
    // its magnitude, 2147483648, is one more than an int can hold, so negating it as an int would
    // overflow.
    const std::vector<Case> cases{{0, "0"},
                                  {7, "7"},
                                  {999, "999"},
                                  {1000, "1,000"},
                                  {12345, "12,345"},
                                  {1234567, "1,234,567"},
                                  {1000000, "1,000,000"},
                                  {-1234, "-1,234"},
                                  {INT_MAX, "2,147,483,647"},
                                  {INT_MIN, "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(PresentationUtility::ToScoreFormat(c.value), c.text) << c.value;
}

TEST(CutinType, LanesChooseTheSideAndTheTemplate) {
    struct Case {
        int lane;
        CutinViewType type;
        const char* templateName;
    };
    // Six lanes, two to a side: 0 and 1 left, 2 and 3 centre, 4 and 5 right.
    for (const Case& c : std::vector<Case>{{0, CutinViewType::Left, "CutinViewLeft"},
                                           {1, CutinViewType::Left, "CutinViewLeft"},
                                           {2, CutinViewType::Center, "CutinViewCenter"},
                                           {3, CutinViewType::Center, "CutinViewCenter"},
                                           {4, CutinViewType::Right, "CutinViewRight"},
                                           {5, CutinViewType::Right, "CutinViewRight"}}) {
        EXPECT_EQ(CutinViewTypeForLane(c.lane), c.type) << c.lane;
        // A new controller for each lane, so a type left from the lane before cannot hide a
        // SetType that does nothing.
        CutinViewController controller(nullptr);
        controller.SetType(CutinViewTypeForLane(c.lane));
        EXPECT_EQ(controller.TemplateName(), c.templateName) << c.lane;
    }
}

// Frames until the shown score reaches its target, and the step it counted with.
TEST(GameScoreView, CountsUpInAboutThirtyFramesAndNeverSlowerThanAPointAFrame) {
    struct Case {
        int jump;
        int frames;
        float step;
    };
    // The step is a thirtieth of the jump but at least 1. 3000 / 30 gives 100 and 45 / 30 gives
    // 1.5, both done in 30 frames; 15 / 30 would be 0.5, so it is raised to 1 and takes 15 frames.
    for (const Case& c : std::vector<Case>{{15, 15, 1.0f}, {3000, 30, 100.0f}, {45, 30, 1.5f}}) {
        Platform::GameObject object("Score", Platform::TransformKind::Rect);
        auto& view = object.AddComponent<GameScoreView>();
        // Puts the view at 1000 without counting, so the jump is measured from there and not from
        // zero.
        view.ShowImmediately(1000);
        view.CountTo(1000 + c.jump);
        EXPECT_FLOAT_EQ(view.step, c.step) << c.jump;
        int frames = 0;
        // The limit of 100 frames turns a view that stops short of its target into a failed frame
        // count instead of an endless loop.
        while (view.ShownScore() < 1000 + c.jump && frames < 100) {
            view.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.jump;
        // One step more after arriving: the shown score has to stay on the target.
        view.Step();
        EXPECT_EQ(view.ShownScore(), 1000 + c.jump) << "never past the target";
    }
}

struct SessionFixture : ::testing::Test {
    std::shared_ptr<PlaySession> Make(int feverNotes) {
        FeverTimeInfo fever;
        fever.IsFeverExist = true;
        // Integer arithmetic, rounded down, and the multiplication must come first: 10 * 60 / 100
        // is 6, while 60 / 100 alone would be 0. A single note gives 60 / 100 = 0, the case of a
        // fever that needs nothing.
        fever.FeverRequiredCount = feverNotes * 60 / 100;
        fever.NotesCount = feverNotes;
        // Has to come before presets.front() below, which needs at least one preset in the list.
        master.Preset(1, 10, 1);
        return std::make_shared<PlaySession>(1, 1, RatingBaseScore{0, 800, 1200, 2000, 4000, 6000},
                                             master.presets.front(), 100, fever);
    }
    Velmora::Testing::FakeMaster master;
};

using HudViewModels = SessionFixture;

// Life: notified at once, then on each change only; two misses at the same life are one change.
TEST_F(HudViewModels, LifeNotifiesOnlyWhenItChanges) {
    auto session = Make(10);
    HitPointViewModel model(*session);
    std::vector<int> hitPoints;
    std::vector<float> rates;
    auto a = model.CurrentHitPoint().Subscribe([&](const int& h) { hitPoints.push_back(h); });
    auto b = model.HitPointRate().Subscribe([&](const float& r) { rates.push_back(r); });
    // Nothing has changed since the subscription, so this refresh must add no second 100.
    model.Refresh(*session);
    session->DecreaseHitPoint(10);
    model.Refresh(*session);
    model.Refresh(*session);
    // Takes 100 from the remaining 90: life stops at 0 and does not become -10.
    session->DecreaseHitPoint(100);
    model.Refresh(*session);
    model.Refresh(*session);
    EXPECT_EQ(hitPoints, (std::vector<int>{100, 90, 0}));
    EXPECT_EQ(rates, (std::vector<float>{1.0f, 0.9f, 0.0f}));
    EXPECT_EQ(model.MaxHitPoint(), 100);
}

// The gauge is FeverCombo over the combo the fever needs, not clamped; a fever that needs no
// Perfect (a chance of fewer than two notes) is shown full and ready.
TEST_F(HudViewModels, FeverGaugeRateAndTrigger) {
    auto session = Make(10);  // 6 Perfect judgements needed
    FeverGuageViewModel model(*session);
    EXPECT_FLOAT_EQ(model.CurrentFeverRate(), 0.0f);
    EXPECT_FALSE(model.CurrentIsFeverTriggerd());
    for (int i = 0; i < 3; ++i) session->IncreaseFeverCombo();
    model.Refresh(*session, 12.0f);
    EXPECT_FLOAT_EQ(model.CurrentFeverRate(), 0.5f);
    // Four more make seven of the six needed, so the rate passes 1 and becomes 7 / 6.
    for (int i = 0; i < 4; ++i) session->IncreaseFeverCombo();
    model.Refresh(*session, 13.0f);
    EXPECT_FLOAT_EQ(model.CurrentFeverRate(), 7.0f / 6.0f);
    EXPECT_TRUE(model.CurrentIsFeverTriggerd());

    // One note needs 0 Perfect judgements. The rate must then be 1 and not the result of 0 / 0,
    // and it is ready from construction, with no Refresh.
    auto none = Make(1);
    FeverGuageViewModel empty(*none);
    EXPECT_FLOAT_EQ(empty.CurrentFeverRate(), 1.0f);
    EXPECT_TRUE(empty.CurrentIsFeverTriggerd());
}

// The star marks stand at B, A, S and SS; with SS at 10000 the gauge is full at 11000.
TEST(GameScoreRank, StarsReachedFollowTheRankThresholds) {
    // The first and last entries light no star: a score of 0 has none, and 99999 stays at four
    // although it is past 30000. A threshold counts once it is met, so 9999 gives two stars and
    // 10000 three.
    const RatingBaseScore base{0, 4000, 6000, 10000, 20000, 30000};
    struct Case {
        int score;
        int stars;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0}, {3999, 0}, {4000, 1}, {6000, 2}, {9999, 2}, {10000, 3}, {20000, 4}, {99999, 4}}) {
        EXPECT_EQ(GameScoreRankViewController::StarsReached(c.score, base), c.stars) << c.score;
    }
}

}  // namespace
}  // namespace Velmora::Presentation
