#include <gtest/gtest.h>

#include "HighwayFixture.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation::Testing {
namespace {

using Velmora::Testing::TapSpec;

// A note of lane 2 at 5 s with a 2 s transition comes into view at 3 s at (2, 0, 100) and
// reaches (2, 0, 0) at 5 s, by the stored position curve.
TEST(NoteMotion, NotesFollowThePositionCurveFromTheStartPointToTheLineAndBeyond) {
    HighwayFixture fixture({{2, 5.0f}});
    const auto& curve = fixture.settings->PositionCurve;
    struct Row {
        float time;
        float progress;
    };
    for (const Row row : {Row{3.0f, 0.0f}, Row{4.0f, 0.5f}, Row{4.6f, 0.8f}, Row{5.0f, 1.0f}, Row{5.08f, 1.04f}}) {
        fixture.TickAt(row.time);
        const NoteView* view = fixture.Controller(0).View();
        ASSERT_NE(view, nullptr) << "at " << row.time;
        const glm::vec3 at = view->GetTransform().Position();
        EXPECT_NEAR(at.x, 2.0f, 1e-4f);
        EXPECT_NEAR(at.z, 100.0f * (1.0f - curve.Evaluate(row.progress)), 1e-3f) << "at " << row.time;
    }
    // On the dot it stands on the line; the curve carries it on past it until it is judged.
    EXPECT_NEAR(fixture.Controller(0).PositionAt(5.0f).z, 100.0f * (1.0f - curve.Evaluate(1.0f)), 1e-4f);
    EXPECT_LT(fixture.Controller(0).PositionAt(5.1f).z, fixture.Controller(0).PositionAt(5.0f).z);
    EXPECT_NEAR(curve.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-3f);
}

TEST(NoteMotion, TheSpeedLevelActsOnlyThroughTheTransitionTimeOfTheTimeCurve) {
    HighwayFixture fixture({{0, 6.0f}});
    fixture.settings->TimeCurve = Platform::AnimationCurve::Linear(1.0f, 4.0f, 11.0f, 1.0f);
    fixture.presenter->speed = 6.0f;
    EXPECT_FLOAT_EQ(fixture.Highway().TransitionTime(), 2.5f);
    EXPECT_FLOAT_EQ(fixture.Group(0).AppearanceTime(), 6.0f - 0.1f - 2.5f);  // the group starts at its Bad window
    EXPECT_FLOAT_EQ(fixture.Controller(0).AppearingTime(), 3.5f);
}

// The group's view: hidden until its appearance time (its window's start less the transition),
// shown from then, hidden again at its end time; the note itself is shown while it travels.
TEST(NoteMotion, AGroupIsShownFromItsAppearanceTimeToItsEndTime) {
    HighwayFixture fixture({{1, 0.5f}, {3, 10.0f}});
    fixture.TickAt(7.45f);  // the second group (appearing at 7.9) is started ahead, not yet shown
    NoteGroupView* view = fixture.Group(1).View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_FALSE(fixture.Controller(1).Visible().Value());
    fixture.TickAt(7.9f);
    EXPECT_TRUE(view->Owner().ActiveSelf());
    EXPECT_FALSE(fixture.Controller(1).Visible().Value());  // the note itself from 8 s, its exact time less 2 s
    fixture.TickAt(8.01f);
    EXPECT_TRUE(fixture.Controller(1).Visible().Value());
    fixture.TickAt(10.05f);
    EXPECT_TRUE(view->Owner().ActiveSelf());
    fixture.TickAt(10.1f);  // end time: 10 + Bad 0.1
    EXPECT_FALSE(view->Owner().ActiveSelf());
}

TEST(NoteMotion, AGroupDueBeforeTheStartIsStillHiddenUntilItsControllerRuns) {
    HighwayFixture fixture({{0, 0.5f}});
    ASSERT_LT(fixture.Group(0).AppearanceTime(), 0.0f);
    fixture.Highway();
    EXPECT_EQ(fixture.Group(0).View(), nullptr);  // no view is lent before the first frame
    // After the twelve lane markers and the link bar's template.
    for (int i = 0; i < fixture.view->PoolSize(); ++i) {
        EXPECT_FALSE(fixture.view->Owner().Child(13 + static_cast<std::size_t>(i)).ActiveSelf());
    }
    fixture.TickAt(-1.0f);
    ASSERT_NE(fixture.Group(0).View(), nullptr);
    EXPECT_TRUE(fixture.Group(0).View()->Owner().ActiveSelf());
}

TEST(NoteMotion, NothingMovesBeforeTheHighwayIsActivated) {
    HighwayFixture fixture({{0, 1.0f}});
    ScoreViewController highway(ScoreViewController::Services{
        *fixture.view, fixture.presenter, fixture.time, fixture.recorder, fixture.recorder, fixture.settings,
        std::shared_ptr<const Platform::GameObject>(fixture.loader.Instantiate("Play/NoteGroupView"))});
    highway.Initialize();
    fixture.time->now = 0.5f;
    highway.Tick();
    EXPECT_TRUE(highway.LiveGroups().empty());
    highway.Activate();
    highway.Tick();
    EXPECT_EQ(highway.LiveGroups().size(), 1u);
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
