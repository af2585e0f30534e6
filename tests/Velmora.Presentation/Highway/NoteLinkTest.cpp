#include <gtest/gtest.h>

#include "GroupCharts.h"
#include "HighwayFixture.h"
#include "Velmora.Presentation/Play/Highway/NoteLinkView.h"
#include "Velmora.Presentation/Play/Highway/NoteView.h"

namespace Velmora::Presentation::Testing {
namespace {

// Links are made per chart line from the heads and ends of groups: a long note's end joins the
// tap on its line, a way point alone on its line gets none, and a line of one note has a link
// that borrows no view, since one note draws nothing.
TEST(NoteLinks, AreMadeFromHeadsAndEndsOfOneChartLine) {
    const auto chart = MakeGroupChart({
        {{0, 2.0f, 1}, {0, 3.0f, 2}},               // a long note, its end on line 2
        {{3, 3.0f, 2}},                             // a tap on line 2
        {{1, 4.0f, 3}, {2, 4.5f, 9}, {3, 5.0f, 4}}  // a slide, its way point alone on line 9
    });
    const auto model = BuildScoreViewModel(chart, 5.0f);
    std::vector<std::pair<int, std::size_t>> links;
    for (const auto& link : model->LinkViewModels()) links.emplace_back(link->LinkID(), link->LinkedNotes().size());
    EXPECT_EQ(links, (std::vector<std::pair<int, std::size_t>>{{1, 1}, {2, 2}, {3, 1}, {4, 1}}));
    EXPECT_FLOAT_EQ(model->LinkViewModels()[1]->ScoreTime(), 3.0f);
    EXPECT_EQ(model->LinkViewModels()[1]->LinkedNotes()[0], &model->NoteGroups()[0]->EndNote());

    HighwayFixture fixture({});
    fixture.presenter->chart = chart;
    fixture.TickAt(1.0f);
    const auto& controllers = fixture.Highway().Links();
    ASSERT_EQ(controllers.size(), 4u);
    EXPECT_FALSE(controllers[0]->NeedsView());
    EXPECT_TRUE(controllers[1]->NeedsView());
    EXPECT_EQ(controllers[0]->View(), nullptr);
}

// A bar over notes in lanes 1 and 4 at 3 s, with a transition of 2 s: hidden before 1 s, then
// shown through both notes' views, gone the moment either note is judged, even before its line's
// time; its role ends at 3 s and its view goes back to the pool a frame later.
TEST(NoteLinks, AreShownWhileTheirNotesApproachAndNoneIsJudged) {
    HighwayFixture fixture({});
    fixture.presenter->chart = MakeGroupChart({{{1, 3.0f, 7}}, {{4, 3.0f, 7}}, {{2, 6.0f, 8}}});
    struct Row {
        float time;
        bool judgeLane4;
        bool shown;
    };
    const Row rows[] = {{0.5f, false, false}, {0.95f, false, false}, {1.2f, false, true},
                        {2.5f, false, true},  {2.9f, true, false},   {2.95f, false, false}};
    for (const Row& row : rows) {
        if (row.judgeLane4) fixture.Basic(1).SetResult(NoteResult::Great);
        fixture.TickAt(row.time);
        const auto& link = *fixture.Highway().Links().at(0);
        ASSERT_NE(link.View(), nullptr) << row.time;
        EXPECT_EQ(link.View()->Shown(), row.shown) << row.time;
        if (row.shown) {
            link.View()->Lay();
            const auto& points = link.View()->Points();
            ASSERT_EQ(points.size(), 2u);
            EXPECT_EQ(points[0], fixture.Controller(0).View()->GetTransform().Position());
            EXPECT_EQ(points[1], fixture.Controller(1).View()->GetTransform().Position());
        }
    }
    const int pool = fixture.view->LinkPoolSize();
    EXPECT_GT(pool, 0);
    fixture.TickAt(3.0f);
    EXPECT_TRUE(fixture.Highway().Links().at(0)->Completed());
    fixture.TickAt(3.02f);
    EXPECT_EQ(fixture.Highway().Links().at(0)->View(), nullptr);
    EXPECT_EQ(fixture.view->FreeLinkCount(), pool);
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
