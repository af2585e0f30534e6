// The safe-area layout and the fixed-aspect container: the anchors and sizes they give.
#include "Platform/Core/Screen.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Canvas/SafeAreaLayout.h"
#include "UIKit/Canvas/UIStoryBoardContainer.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {
namespace {

struct SafeAreaCase {
    const char* name;
    glm::ivec2 screen;
    // The two pairs are the lower left corner and the size, not two corners.
    Platform::Rect safeArea;  // pixels, y up
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
};

class SafeArea : public UIKitTest, public ::testing::WithParamInterface<SafeAreaCase> {
protected:
    // The screen is shared by the whole process, so its size is put back for the tests that run
    // afterwards.
    ~SafeArea() override { Platform::Screen::Main().SetSize(1280, 720); }
};

TEST_P(SafeArea, AnchorsAreTheSafeAreaOverTheScreen) {
    const SafeAreaCase& c = GetParam();
    Platform::Screen::Main().SetSize(c.screen.x, c.screen.y);
    // The safe area is set after the size because a resize makes it the whole screen again; in the
    // other order the inset would be lost.
    Platform::Screen::Main().SetSafeArea(c.safeArea);
    Platform::GameObject& object = canvas_->Owner().CreateChild("Safe", Platform::TransformKind::Rect);
    auto* rect = object.GetRectTransform();
    // The offset, size and pivot start with values the layout must overwrite. Any left over would
    // shift the rectangle away from its anchors.
    rect->SetAnchoredPosition({30, 40});
    rect->SetSizeDelta({-10, 5});
    rect->SetPivot({0, 1});
    // Adding the component applies the layout at once, so the checks below need no frame.
    object.AddComponent<UIKit::SafeAreaLayout>();

    EXPECT_FLOAT_EQ(rect->AnchorMin().x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, c.anchorMax.y);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0.5F, 0.5F));
}

// The lower anchor is the corner over the screen size and the upper one is corner plus size over
// it. For LandscapeNotch x runs from 120 / 2400 = 0.05 to (120 + 2220) / 2400 = 0.975; for
// PortraitInsets y runs from 60 / 2400 = 0.025 to 2280 / 2400 = 0.95.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeArea,
    ::testing::Values(SafeAreaCase{"WholeScreen", {1280, 720}, {{0, 0}, {1280, 720}}, {0, 0}, {1, 1}},
                      // A notch on the left and a rounded corner on the right of a landscape phone.
                      SafeAreaCase{"LandscapeNotch", {2400, 1080}, {{120, 0}, {2220, 1080}}, {0.05F, 0}, {0.975F, 1}},
                      // A portrait phone: a notch on top, the home bar at the bottom.
                      SafeAreaCase{"PortraitInsets", {1080, 2400}, {{0, 60}, {1080, 2220}}, {0, 0.025F}, {1, 0.95F}},
                      SafeAreaCase{"SmallWindow", {640, 360}, {{0, 0}, {640, 360}}, {0, 0}, {1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

using SafeAreaFollows = SafeArea;

TEST_F(SafeAreaFollows, TheScreenAsItIsResizedOrItsSafeAreaMoves) {
    Platform::Screen::Main().SetSize(1000, 500);
    Platform::GameObject& object = canvas_->Owner().CreateChild("Safe", Platform::TransformKind::Rect);
    auto& layout = object.AddComponent<UIKit::SafeAreaLayout>();
    auto* rect = object.GetRectTransform();
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));

    // A resize makes the safe area the whole new screen; the layout follows at once.
    Platform::Screen::Main().SetSafeArea({{100, 0}, {800, 500}});
    Platform::Screen::Main().SetSize(2000, 1000);
    // The inset of 100 pixels was set just before the resize and must not survive it: kept, it
    // would give a lower anchor above 0. No frame is stepped, so the layout hears of the resize
    // directly.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(layout.Applied()->size, glm::vec2(2000, 1000));

    // A safe area that moves by itself is seen on the next frame.
    Platform::Screen::Main().SetSafeArea({{200, 100}, {1600, 800}});
    // The area starts at 200 of 2000 and 100 of 1000, so both lower anchors are 0.1; it ends at
    // 1800 and 900, so both upper ones are 0.9.
    host_.Step();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.1F, 0.1F));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0.9F, 0.9F));

    // A screen of no size (minimised) leaves the layout as it was.
    Platform::Screen::Main().SetSize(0, 0);
    host_.Step();
    // Anchors are fractions of the screen size, and a size of zero has none to give, so the last
    // good ones stay.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.1F, 0.1F));
}

struct AspectCase {
    const char* name;
    UIKit::Aspect aspect;
    bool withParent;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 sizeDelta;
};

class StoryBoard : public UIKitTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(StoryBoard, AnchorsAndSizeFollowTheAspectOrTheParent) {
    const AspectCase& c = GetParam();
    Platform::GameObject& parentObject = Platform::UiBuilder::AddRect(canvas_->Owner(), "Parent", 0, 0, 300, 200);
    auto& parent = parentObject.AddComponent<UIKit::UIComponent>();
    // The board is a child of the canvas and not of the parent object, so the size 300 by 200 can
    // reach it only through its parent field.
    Platform::GameObject& object = canvas_->Owner().CreateChild("Board", Platform::TransformKind::Rect);
    Platform::GameObject& content = object.CreateChild("Content", Platform::TransformKind::Rect);
    auto& ui = content.AddComponent<UIKit::UIView>();
    auto& board = object.AddComponent<UIKit::UIStoryBoardContainer>();
    // These anchors differ from the centred 0.5, so the results show whether the board used its
    // own anchors or a fixed size.
    board.anchorMin = {0.1F, 0.2F};
    board.anchorMax = {0.9F, 0.8F};
    board.aspect = c.aspect;
    if (c.withParent) {
        board.parent = &parent;
    }
    // The fields are plain values and are read when Apply() runs, so they have to be set before
    // it.
    board.Apply();

    const auto* rect = object.GetRectTransform();
    EXPECT_EQ(rect->AnchorMin(), c.anchorMin);
    EXPECT_EQ(rect->AnchorMax(), c.anchorMax);
    EXPECT_EQ(rect->SizeDelta(), c.sizeDelta);
    // The board finds the view on its child object by itself; nothing here hands it over.
    EXPECT_EQ(board.UI(), &ui);
    if (c.withParent) {
        // Applying with a parent also rewrites the aspect field, so the value set before does not
        // come back if it is read later.
        EXPECT_EQ(board.aspect, UIKit::Aspect::InheritParent);
    }
}

// Only Inherit without a parent keeps the board's own anchors, with no extra size. A fixed aspect
// or a parent centres both anchors at 0.5, and the size then gives the full width and height.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoryBoard,
    ::testing::Values(
        AspectCase{"Inherit", UIKit::Aspect::InheritParent, false, {0.1F, 0.2F}, {0.9F, 0.8F}, {0, 0}},
        AspectCase{"Fix1024x768", UIKit::Aspect::Fix1024x768, false, {0.5F, 0.5F}, {0.5F, 0.5F}, {1024, 768}},
        AspectCase{"Fix640x1136", UIKit::Aspect::Fix640x1136, false, {0.5F, 0.5F}, {0.5F, 0.5F}, {640, 1136}},
        AspectCase{"Fix960x640", UIKit::Aspect::Fix960x640, false, {0.5F, 0.5F}, {0.5F, 0.5F}, {960, 640}},
        // A parent wins over any aspect.
        AspectCase{"ParentOverAspect", UIKit::Aspect::Fix768x1024, true, {0.5F, 0.5F}, {0.5F, 0.5F}, {300, 200}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace UIKitTests
