// The music select wheel: its endless index arithmetic at both ends, where its cells stand, and
// how drags, taps and steps move the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionCell.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionView.h"
#include "Velmora.Presentation/MusicSelect/MusicWheelMath.h"

namespace Velmora::Presentation {
namespace {

using Platform::GameObject;
using Platform::TransformKind;

// One list length with virtual indices and the real index expected for each, matched by position.
struct IndexRow {
    int count;
    std::vector<int> virtualIndices;
    std::vector<int> realIndices;
};

TEST(MusicWheelIndex, RepeatsTheListInBothDirections) {
    // The remainder in C++ keeps the sign of the dividend: -1 % 12 is -1, where the wheel needs
    // 11. Exact multiples are listed too, since adding the count to a negative remainder without a
    // second reduction would turn -12 into 12 instead of 0.
    const std::vector<IndexRow> rows{
        {12, {-4, -3, -2, -1, 0, 1, 2, 3, 4}, {8, 9, 10, 11, 0, 1, 2, 3, 4}},
        {12, {11, 12, 13, -12, -13, -24, -25, 121}, {11, 0, 1, 0, 11, 0, 11, 1}},
        {1, {-5, -1, 0, 1, 7}, {0, 0, 0, 0, 0}},
        {2, {-3, -2, -1, 0, 1, 2, 3}, {1, 0, 1, 0, 1, 0, 1}},
        {0, {-1, 0, 3}, {0, 0, 0}},  // no stage: no division by zero
    };
    for (const IndexRow& row : rows) {
        std::vector<int> real;
        for (int v : row.virtualIndices) real.push_back(MusicWheel::RealIndex(v, row.count));
        EXPECT_EQ(real, row.realIndices) << row.count << " stages";
    }
}

TEST(MusicWheelLayout, NeighboursStandOutsideTheFocusAreaAndTheSelectionLeansToItsSide) {
    const MusicWheel::Geometry g;
    struct Row {
        int v, c;
        float scroll, y;
    };
    // Cells are 90 apart, and a gap of 50 is added on the side where the cell stands: up for a
    // cell before the selection, down for one after it. Index 6 seen from 5 with a scroll of 20
    // gives -90 + 20 - 50 = -120. The selected cell takes its side from the scroll: 0 gives 50,
    // and -1 gives -1 - 50 = -51.
    for (const Row& row : std::vector<Row>{{0, 0, 0, 50},
                                           {0, 0, -1, -51},
                                           {1, 0, 0, -140},
                                           {2, 0, 0, -230},
                                           {3, 0, 0, -320},
                                           {-1, 0, 0, 140},
                                           {-3, 0, 0, 320},
                                           {6, 5, 20, -120}}) {
        EXPECT_FLOAT_EQ(MusicWheel::CellY(row.v, row.c, row.scroll, g), row.y) << row.v << " from " << row.c;
    }
    // Half a gap is not rounded early: 49.9 stays and exactly 50 moves on, in either direction.
    EXPECT_EQ(MusicWheel::SelectionStep(49.9f, g), 0);
    EXPECT_EQ(MusicWheel::SelectionStep(50.0f, g), 1);
    EXPECT_EQ(MusicWheel::SelectionStep(-50.0f, g), -1);
    EXPECT_EQ(MusicWheel::SelectionStep(400.0f, g), 1) << "one cell a frame at most";
}

// The wheel over a list of `count` stages, drawn from the cell pattern in code.
class Wheel : public ::testing::Test, public IMusicCollectionViewDataSource, public IMusicCollectionViewDelegate {
protected:
    // Can be called again within a test: assigning root_ destroys the wheel before it. The
    // recorded selections are not cleared here, so a test that makes a second wheel clears them
    // itself.
    void Make(int count, int selected) {
        count_ = count;
        selected_ = selected;
        root_ = std::make_unique<GameObject>("Wheel", TransformKind::Rect);
        view_ = &root_->AddComponent<MusicCollectionView>();
        GameObject& content = root_->CreateChild("Content", TransformKind::Rect);
        GameObject& pattern = content.CreateChild("Cell", TransformKind::Rect);
        auto& cell = pattern.AddComponent<MusicCollectionCell>();
        cell.rectTransform = pattern.GetComponent<Platform::RectTransform>();
        view_->cellTemplate = &cell;
        view_->content = content.GetComponent<Platform::RectTransform>();
        view_->DataSource = this;
        view_->Delegate = this;
        // Comes after the template, content, data source and delegate are set, because reloading
        // asks the data source for the count, the selection and the cells.
        view_->ReloadData();
        cellsAsked_.clear();
    }

    int NumberOfItems() override { return count_; }
    int SelectedIndex() override { return selected_; }
    MusicCollectionCell& CellForItemAtIndex(int index) override {
        cellsAsked_.push_back(index);
        // Takes the cell from the view's own pool, which lets cells that left the range be used
        // again.
        return view_->DequeueReusableCell();
    }
    void DidSelectItemAtIndex(int index) override { selections_.push_back(index); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) view_->Advance(1.0f / 60.0f);
    }
    // The real index of the selected cell after the wheel has come to rest.
    int Settle() {
        Frames(240);
        // CurrentIndex is virtual and runs past both ends of the list, so it is reduced before it
        // is compared with a stage.
        return MusicWheel::RealIndex(view_->CurrentIndex(), count_);
    }
    // Shown cells by their y, top first, as real indices.
    std::vector<int> ShownTopToBottom() {
        std::vector<std::pair<float, int>> shown;
        for (GameObject* child : view_->content->Owner().Children()) {
            auto* cell = child->GetComponent<MusicCollectionCell>();
            // Leaves out inactive children, which are not on show, and the pattern cell, which
            // lies under the same content without being a stage.
            if (child->ActiveSelf() && cell != nullptr && cell != view_->cellTemplate)
                shown.emplace_back(-cell->rectTransform->AnchoredPosition().y,
                                   MusicWheel::RealIndex(cell->Index, count_));
        }
        // The y values were negated above, so ascending order puts the highest cell first. Cells
        // at equal height would be ordered by index.
        std::sort(shown.begin(), shown.end());
        std::vector<int> real;
        for (const auto& [y, index] : shown) real.push_back(index);
        return real;
    }

    std::unique_ptr<GameObject> root_;
    // Not owned: it lives inside root_ and is replaced together with it.
    MusicCollectionView* view_ = nullptr;
    int count_ = 0;
    int selected_ = 0;
    std::vector<int> cellsAsked_;
    std::vector<int> selections_;
};

TEST_F(Wheel, TwelveStagesShowFourOnEachSideAndWrapAtBothEnds) {
    Make(12, 0);
    EXPECT_EQ(ShownTopToBottom(), (std::vector<int>{8, 9, 10, 11, 0, 1, 2, 3, 4}));
    view_->Step(-1);
    EXPECT_EQ(Settle(), 11) << "above stage 0 is the last stage";
    view_->Step(1);
    EXPECT_EQ(Settle(), 0) << "after the last stage comes the first";
    EXPECT_EQ(selections_, (std::vector<int>{11, 0}));
    EXPECT_EQ(ShownTopToBottom(), (std::vector<int>{8, 9, 10, 11, 0, 1, 2, 3, 4}));
    // Nine cells are on show, four on each side of the selection, and the pattern makes ten. That
    // leaves room for two spare cells after two steps, however far the wheel turns.
    EXPECT_LE(view_->content->Owner().ChildCount(), 12u) << "cells leaving the range are reused";
}

TEST_F(Wheel, ADragOfSixtyIsClampedToFiftyAndMovesOneStage) {
    Make(12, 0);
    Platform::PointerEventData press;
    view_->OnPointerDown(press);
    view_->OnScroll(60.0f);
    EXPECT_FLOAT_EQ(view_->Scroll(), 50.0f);
    // At 50 the frame moves the selection on by one and takes the pitch back: 50 - 90 = -40. As
    // -40 lies inside the threshold, the next frame does not step back again.
    Frames(1);
    EXPECT_EQ(selections_, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(view_->Scroll(), -40.0f) << "the pitch is taken back from the offset";
    view_->OnPointerUp(press);
    // Let go at speed, it runs on one stage at a time and settles on a cell.
    Settle();
    EXPECT_NEAR(view_->Scroll(), 0.0f, 0.5f) << "at rest on the selected cell";
    // Each report is one stage after the one before it, modulo 12, so the run neither skips a
    // stage nor turns round.
    for (std::size_t i = 1; i < selections_.size(); ++i) EXPECT_EQ(selections_[i], (selections_[i - 1] + 1) % 12);
    EXPECT_GT(selections_.size(), 1u);
}

TEST_F(Wheel, ATapThreeBelowReportsThatStageAtOnceAndNoneOnTheWay) {
    Make(12, 10);
    // The tap names a virtual index: 13 is three below 10 and stands for stage 13 % 12 = 1. Stages
    // 11 and 0 are passed without being reported.
    view_->OnTap(13);
    EXPECT_EQ(selections_, (std::vector<int>{1}));
    EXPECT_TRUE(view_->IsSeeking());
    view_->OnScroll(30.0f);  // a drag while running there is ignored
    EXPECT_EQ(Settle(), 1);
    EXPECT_FALSE(view_->IsSeeking());
    EXPECT_EQ(selections_, (std::vector<int>{1}));
}

TEST_F(Wheel, AMouseWheelStepAwayFromThePlayerShowsTheStageAbove) {
    Make(12, 5);
    Platform::PointerEventData wheel;
    wheel.delta = {0.0f, 1.0f};
    view_->OnScroll(wheel);
    EXPECT_EQ(Settle(), 4);
    // The size of the delta counts as well as its sign: two notches go from 4 to 6, and the stage
    // between them is not reported.
    wheel.delta = {0.0f, -2.0f};
    view_->OnScroll(wheel);
    EXPECT_EQ(Settle(), 6);
    EXPECT_EQ(selections_, (std::vector<int>{4, 6}));
}

TEST_F(Wheel, OneAndTwoStagesRepeatEndlessly) {
    Make(1, 0);
    EXPECT_EQ(ShownTopToBottom(), std::vector<int>(9, 0));
    view_->Step(1);
    EXPECT_EQ(Settle(), 0);

    selections_.clear();
    Make(2, 1);
    // The selection is virtual index 1, so the nine cells run from -3 to 5, and odd indices show
    // stage 1 and even ones stage 0.
    EXPECT_EQ(ShownTopToBottom(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1}));
    view_->Step(1);
    EXPECT_EQ(Settle(), 0);
    view_->Step(1);
    EXPECT_EQ(Settle(), 1);
    EXPECT_EQ(selections_, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace Velmora::Presentation
