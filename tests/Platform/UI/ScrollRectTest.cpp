/*
 * Feeds drags, flings, wheel steps and taps to a ScrollRect in a headless host and checks where
 * its content comes to rest. The fixture builds a fresh scene for each of its tests, which then
 * send input, step frames where motion takes time, and read the content's position back. With 400
 * units of content in a 100-unit viewport the scroll range is 300, and the expected end positions
 * follow from that. A separate test at the end builds its own sideways strip with a range of 200.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollRect.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using namespace UiBuilder;

// A 100 x 100 viewport at (50, 0) over a 100 x 400 list of ten 40-unit rows; row 0 is a button.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() : host({200, 100}) {
        GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
        GameObject& list = AddBox(canvas, "List", 50, 0, 100, 100, Color::Black()).Owner();
        list.AddComponent<RectMask>();
        GameObject& content = AddRect(list, "Content", 0, 0, 100, 400);
        for (int i = 0; i < 10; ++i) {
            AddBox(content, "Row" + std::to_string(i), 0, 40.0f * static_cast<float>(i), 100, 38, Color::White());
        }
        // Rows are added in order, so child 0 is Row0.
        row0 = &content.Child(0).AddComponent<Button>();
        scroll = &list.AddComponent<ScrollRect>();
        scroll->content = content.GetRectTransform();
        host.Step();
    }
    // Runs from 0 at the top of the list to 300 at its end, while the normalized y runs the other
    // way, from 1 down to 0.
    float ContentY() const { return scroll->content->AnchoredPosition().y; }

    HeadlessHost host;
    // Both pointers lead into the host's scene and are filled in by the constructor, so they are
    // good only as long as the host is.
    ScrollRect* scroll = nullptr;
    Button* row0 = nullptr;
};

TEST_F(ScrollRectTest, DraggingUpMovesTheContentUpAndStopsAtTheEnds) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    // Pointer y grows downwards: going from 80 to 30 is 50 units up, and the content follows one
    // to one.
    host.Drag({100, 80}, {100, 30}, 5, 0);
    EXPECT_FLOAT_EQ(ContentY(), 50.0f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - 50.0f / 300.0f, 1e-5);

    // With inertia off no glide follows a release, so the ends can be compared exactly.
    scroll->inertia = false;
    host.Drag({100, 90}, {100, -900}, 5, 0);
    EXPECT_FLOAT_EQ(ContentY(), 300.0f);  // the last row's bottom at the viewport's bottom
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);
    host.Drag({100, 0}, {100, 900}, 5, 0);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->content->AnchoredPosition().x, 0.0f);  // horizontal is off
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndSlowsToAStop) {
    host.Drag({100, 90}, {100, 50}, 4, 0);
    float released = ContentY();
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    // No input arrives during these frames, so further movement can only come from the velocity
    // left at the release.
    host.Step(10);
    float gliding = ContentY();
    EXPECT_GT(gliding, released);
    host.Step(600);
    // An exact comparison: the slowing has to end in a true zero, not in ever smaller values.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    float stopped = ContentY();
    host.Step(10);
    EXPECT_FLOAT_EQ(ContentY(), stopped);
    EXPECT_LE(stopped, 300.0f);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsWithTheFinger) {
    scroll->inertia = false;
    host.Drag({100, 90}, {100, 50}, 4, 0);
    float released = ContentY();
    host.Step(10);
    EXPECT_FLOAT_EQ(ContentY(), released);
}

TEST_F(ScrollRectTest, ValueChangedReportsEachNewPositionAndWheelScrolls) {
    std::vector<float> heard;
    auto s = scroll->ValueChanged().Subscribe([&](const glm::vec2& p) { heard.push_back(p.y); });
    host.Pointers().Scroll(-1, {100, 50}, {0, -1});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(ContentY(), 40.0f);
    // One wheel step is 40 units, so five steps back from 40 would reach -160 and are held at 0.
    host.Pointers().Scroll(-1, {100, 50}, {0, 5});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    host.Pointers().Scroll(-1, {100, 50}, {0, 5});  // already at the top: nothing new to tell
    // Stops the test here on a wrong count, because heard[1] is read next. The two reports are 1 -
    // 40/300 and then 1.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[1], 1.0f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 300.0f);
}

TEST_F(ScrollRectTest, TappingARowClicksItButDraggingFromItScrollsInstead) {
    int clicks = 0;
    auto s = row0->OnClick().Subscribe([&](const Foundation::Unit&) { ++clicks; });
    host.Click("Canvas/List/Content/Row0", 0);
    EXPECT_EQ(clicks, 1);
    // The content rises by 15 at most, leaving Row0 across -15 to 23, so the release at 5 is still
    // over the button. It is the drag that rules out the click.
    host.Drag({100, 20}, {100, 5}, 3, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ContentY(), 0.0f);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfTheViewportCannotBeHit) {
    host.Step();
    // Row 3 starts at 120, below the viewport's bottom (100): the mask hides it from pointers.
    EXPECT_EQ(host.Pointers().TopObjectAt({100, 99})->Name(), "Row2");
    scroll->SetVerticalNormalizedPosition(0.0f);
    host.Step();
    // With the content 300 up, viewport y 10 is content y 310, and Row7 covers 280 to 318.
    EXPECT_EQ(host.Pointers().TopObjectAt({100, 10})->Name(), "Row7");
}

TEST_F(ScrollRectTest, SmoothedWheelStepsGlideTheWholeWayAndAddUp) {
    scroll->wheelSmoothing = 0.15f;
    host.Pointers().Scroll(-1, {100, 50}, {0, -1});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);  // nothing jumps
    host.Step();
    const float first = ContentY();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 40.0f);
    host.Step(9);  // 0.15 s
    EXPECT_FLOAT_EQ(ContentY(), 40.0f);

    // Two quick steps go twice as far; keys scroll the same way.
    host.Pointers().Scroll(-1, {100, 50}, {0, -1});
    // Sent before the first glide has moved, so the step must add to the pending target: 40 + 40 +
    // 40 = 120.
    scroll->ScrollSteps({0, -1});
    host.Step(12);
    EXPECT_FLOAT_EQ(ContentY(), 120.0f);

    // Far past the end: the glide stops at the edge and does not push on.
    scroll->ScrollSteps({0, -20});
    host.Step(20);
    EXPECT_FLOAT_EQ(ContentY(), 300.0f);
    // Counts back from the edge: 300 - 2 * 40 = 220. Had the overshoot of the 20 steps been
    // remembered, the content would still sit at 300.
    scroll->ScrollSteps({0, 2});
    host.Step(20);
    EXPECT_FLOAT_EQ(ContentY(), 220.0f);
}

TEST_F(ScrollRectTest, ATouchStopsAGlide) {
    scroll->wheelSmoothing = 0.5f;
    scroll->ScrollSteps({0, -5});
    host.Step(3);
    // Three frames into a half-second glide towards 200, so the content is caught on its way.
    host.PressAt({100, 50}, 0);
    const float held = ContentY();
    // Long enough for the glide to have finished if the press had not ended it.
    host.Step(30);
    EXPECT_FLOAT_EQ(ContentY(), held);
    EXPECT_LT(held, 200.0f);
}

TEST(HorizontalScrollRectTest, ScrollsSidewaysOnlyAndShortContentStaysAtTheStart) {
    HeadlessHost host({200, 100});
    GameObject& canvas = AddCanvas(host.GetScene(), "Canvas");
    GameObject& strip = AddBox(canvas, "Strip", 0, 0, 100, 50, Color::Black()).Owner();
    strip.AddComponent<RectMask>();
    GameObject& content = AddRect(strip, "Content", 0, 0, 300, 50);
    AddBox(content, "Card", 0, 0, 300, 50, Color::White());
    auto& scroll = strip.AddComponent<ScrollRect>();
    scroll.content = content.GetRectTransform();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.inertia = false;
    host.Step();

    host.Drag({90, 25}, {40, 60}, 5, 0);  // the vertical part of the drag is ignored
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().x, -50.0f);
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().y, 0.0f);
    // Sideways, 0 is the left edge: 50 of the 200 units of range gives 0.25.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 0.25f);
    host.Drag({90, 25}, {-400, 25}, 5, 0);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().x, -200.0f);

    // Shrunk below the viewport's width, the content goes back to the left edge.
    content.GetRectTransform()->SetSizeDelta({60, 50});
    // The content still stands at -200 from the last drag, and 40 units to the right would not
    // bring it back to 0 by themselves.
    host.Drag({50, 25}, {90, 25}, 5, 0);
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace Platform
