// The keyboard reaches every control a pointer does: Tab and the arrow keys move the focus,
// Enter and Space use the focused control, and the focus ring shows where it is.
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FocusNavigator.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/UITypes.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

using namespace UiBuilder;

constexpr int kShiftTab = -1;  // a key sequence's Shift+Tab

class FocusTest : public ::testing::Test {
protected:
    FocusTest() : host({200, 140}) {
        RegisterUITypes(TypeRegistry::Default());
        canvas = &AddCanvas(host.GetScene(), "Canvas");
    }
    Button& AddButton(GameObject& parent, std::string name, float x, float y, float width = 40, float height = 20) {
        return AddBox(parent, std::move(name), x, y, width, height, Color::White()).Owner().AddComponent<Button>();
    }
    FocusNavigator& Focus() { return host.GetEngine().Focus(); }
    std::string FocusedName() {
        return Focus().Focused() != nullptr ? Focus().Focused()->Owner().Name() : std::string("(none)");
    }
    void Press(int key) {
        if (key == kShiftTab) {
            host.KeyDown(SDLK_LSHIFT);
            host.KeyPress(SDLK_TAB);
            host.KeyUp(SDLK_LSHIFT);
        } else {
            host.KeyPress(key);
        }
    }

    HeadlessHost host;
    GameObject* canvas = nullptr;
};

// Three rows of 40 x 20 buttons; E is not interactable.
//   y 10:  A (x 10)   B (x 70)   C (x 130)
//   y 50:  D (x 10)   E (x 70)   F (x 140)
//   y 90:        G (x 60, 80 wide)
class GridFocusTest : public FocusTest {
protected:
    GridFocusTest() {
        for (auto [name, x, y] :
             {std::tuple{"A", 10, 10}, {"B", 70, 10}, {"C", 130, 10}, {"D", 10, 50}, {"E", 70, 50}, {"F", 140, 50}}) {
            AddButton(*canvas, name, static_cast<float>(x), static_cast<float>(y));
        }
        AddButton(*canvas, "G", 60, 90, 80);
        canvas->Find("E")->GetComponent<Button>()->SetInteractable(false);
        host.Step();
    }
    void FocusOn(const std::string& name) {
        Focus().SetFocus(name.empty() ? nullptr : canvas->Find(name)->GetComponent<Selectable>());
    }
};

TEST_F(GridFocusTest, KeysMoveTheFocusToTheNextControlThatWay) {
    struct Case {
        const char* from;  // "" for nothing focused
        std::vector<int> keys;
        const char* focused;
    };
    const Case cases[] = {
        // Tab in reading order, round the end, past what is not interactable.
        {"", {SDLK_TAB}, "A"},
        {"", {kShiftTab}, "G"},
        {"A", {SDLK_TAB, SDLK_TAB, SDLK_TAB}, "D"},
        {"D", {SDLK_TAB}, "F"},
        {"G", {SDLK_TAB}, "A"},
        {"A", {kShiftTab}, "G"},
        {"F", {kShiftTab, kShiftTab}, "C"},
        // Arrows: the nearest ahead, those in line first.
        {"", {SDLK_DOWN}, "A"},
        {"A", {SDLK_RIGHT}, "B"},
        {"A", {SDLK_DOWN}, "D"},
        {"D", {SDLK_RIGHT}, "F"},  // past E, in line rather than the nearer G below
        {"F", {SDLK_LEFT}, "D"},
        {"C", {SDLK_DOWN}, "F"},
        {"B", {SDLK_DOWN}, "G"},
        {"G", {SDLK_UP}, "B"},
        {"G", {SDLK_LEFT}, "D"},
        {"D", {SDLK_DOWN, SDLK_RIGHT, SDLK_UP}, "C"},  // G, then F (the nearer of C and F), then C
        // Nothing that way: the focus stays.
        {"A", {SDLK_LEFT}, "A"},
        {"A", {SDLK_UP}, "A"},
        {"G", {SDLK_DOWN}, "G"},
        {"F", {SDLK_RIGHT}, "F"},
        // Other keys leave it alone, Escape included.
        {"B", {SDLK_ESCAPE, SDLK_z}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("from ") + (*c.from ? c.from : "(none)") + " to " + c.focused);
        FocusOn(c.from);
        for (int key : c.keys) Press(key);
        EXPECT_EQ(FocusedName(), c.focused);
    }
}

TEST_F(GridFocusTest, WhatCannotBeUsedCannotBeFocused) {
    // Hidden, disabled by a group, or not enabled: skipped as E is.
    canvas->Find("B")->SetActive(false);
    canvas->Find("C")->AddComponent<CanvasGroup>().SetInteractable(false);
    canvas->Find("D")->GetComponent<Button>()->SetEnabled(false);
    host.Step();
    std::vector<std::string> names;
    for (Selectable* s : Focus().Reachable()) names.push_back(s->Owner().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "F", "G"}));

    // The focused control going away leaves nothing focused, and the next Tab starts afresh.
    FocusOn("F");
    canvas->Find("F")->Destroy();
    host.Step();
    EXPECT_EQ(Focus().Focused(), nullptr);
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "A");
    canvas->Find("A")->SetActive(false);
    EXPECT_EQ(Focus().Focused(), nullptr);
}

TEST_F(GridFocusTest, AWindowAboveTakesTheKeysToItself) {
    GameObject& modal = AddCanvas(host.GetScene(), "Modal", 10);
    AddBox(modal, "Shade", 0, 0, 200, 140, Color(0, 0, 0, 0.5f));
    AddButton(modal, "Cancel", 40, 100);
    AddButton(modal, "OK", 120, 100);
    host.Step();
    FocusOn("A");
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "Cancel");
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "OK");
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "Cancel");
    Press(SDLK_UP);
    EXPECT_EQ(FocusedName(), "Cancel") << "the screen below is out of reach";

    modal.Destroy();
    host.Step();
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "A");
}

TEST_F(FocusTest, EnterAndSpaceUseTheFocusedControlAsAClickWould) {
    Button& button = AddButton(*canvas, "Play", 10, 10);
    Toggle& toggle = AddBox(*canvas, "Sound", 10, 50, 20, 20, Color::White()).Owner().AddComponent<Toggle>();
    Button& locked = AddButton(*canvas, "Locked", 10, 90);
    int clicks = 0;
    auto s = button.OnClick().Subscribe([&](const Foundation::Unit&) { ++clicks; });
    host.Step();

    // Nothing focused: nothing happens.
    Press(SDLK_RETURN);
    EXPECT_EQ(clicks, 0);

    Focus().SetFocus(&button);
    Press(SDLK_RETURN);
    Press(SDLK_SPACE);
    Press(SDLK_KP_ENTER);
    EXPECT_EQ(clicks, 3);
    // A held key clicks once.
    host.Keys().SendKeyDown({SDLK_RETURN, false});
    host.Keys().SendKeyDown({SDLK_RETURN, true});
    host.Keys().SendKeyDown({SDLK_RETURN, true});
    host.Keys().SendKeyUp({SDLK_RETURN, false});
    EXPECT_EQ(clicks, 4);

    Focus().SetFocus(&toggle);
    Press(SDLK_SPACE);
    EXPECT_TRUE(toggle.IsOn());
    Press(SDLK_RETURN);
    EXPECT_FALSE(toggle.IsOn());

    // A control that became unusable while focused is not used.
    Focus().SetFocus(&locked);
    int lockedClicks = 0;
    auto l = locked.OnClick().Subscribe([&](const Foundation::Unit&) { ++lockedClicks; });
    locked.SetInteractable(false);
    Press(SDLK_RETURN);
    EXPECT_EQ(lockedClicks, 0);
}

TEST_F(FocusTest, AFocusedSliderTakesTheArrowsAlongItsAxis) {
    struct Case {
        SliderDirection direction;
        bool wholeNumbers;
        float keyStep;
        int key;
        float value;  // from 5 in 0..10
        const char* focused;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, false, 0, SDLK_RIGHT, 6, "Slider"},
        {SliderDirection::LeftToRight, false, 0, SDLK_LEFT, 4, "Slider"},
        {SliderDirection::LeftToRight, false, 2.5f, SDLK_RIGHT, 7.5f, "Slider"},
        {SliderDirection::RightToLeft, false, 0, SDLK_RIGHT, 4, "Slider"},
        {SliderDirection::LeftToRight, false, 0, SDLK_DOWN, 5, "Below"},
        {SliderDirection::BottomToTop, false, 0, SDLK_UP, 6, "Slider"},
        {SliderDirection::TopToBottom, false, 0, SDLK_UP, 4, "Slider"},
        {SliderDirection::BottomToTop, false, 0, SDLK_DOWN, 4, "Slider"},
        {SliderDirection::BottomToTop, false, 0, SDLK_RIGHT, 5, "Beside"},
        {SliderDirection::LeftToRight, true, 0.2f, SDLK_RIGHT, 6, "Slider"},
    };
    Slider& slider = AddBox(*canvas, "Slider", 10, 10, 100, 20, Color::White()).Owner().AddComponent<Slider>();
    AddButton(*canvas, "Below", 10, 60);
    AddButton(*canvas, "Beside", 140, 10);
    slider.minValue = 0;
    slider.maxValue = 10;
    host.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        slider.direction = c.direction;
        slider.wholeNumbers = c.wholeNumbers;
        slider.keyStep = c.keyStep;
        slider.SetValue(5);
        Focus().SetFocus(&slider);
        Press(c.key);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_EQ(FocusedName(), c.focused);
    }
    // At the end of the track the arrow still belongs to the slider.
    slider.direction = SliderDirection::LeftToRight;
    slider.SetValue(0);
    Focus().SetFocus(&slider);
    Press(SDLK_LEFT);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(FocusedName(), "Slider");
}

TEST_F(FocusTest, HoverAndFocusLiveSideBySide) {
    Button& left = AddButton(*canvas, "Left", 10, 10);
    Button& right = AddButton(*canvas, "Right", 70, 10);
    int rightClicks = 0;
    auto s = right.OnClick().Subscribe([&](const Foundation::Unit&) { ++rightClicks; });
    host.Step();
    Focus().SetFocus(&right);
    EXPECT_EQ(right.CurrentState(), SelectionState::Highlighted) << "a focused control looks hovered";
    host.MoveTo(host.ScreenCenterOf("Canvas/Left"));
    EXPECT_EQ(left.CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(right.CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(Focus().Focused(), &right) << "hovering does not take the focus";
    Press(SDLK_RETURN);
    EXPECT_EQ(rightClicks, 1);

    // Pressing a control while the keys hold a focus moves it there; pointer use alone does not.
    host.Click("Canvas/Left");
    EXPECT_EQ(Focus().Focused(), &left);
    Focus().SetFocus(nullptr);
    host.Click("Canvas/Right");
    EXPECT_EQ(Focus().Focused(), nullptr);
    host.MoveTo({0, 0});
    EXPECT_EQ(right.CurrentState(), SelectionState::Normal);
}

// A 100 x 100 list at (50, 20) of ten 40-unit rows of buttons; rows 0 and 1 show at first.
TEST_F(FocusTest, AListItemOutOfSightIsScrolledIntoViewWhenItTakesTheFocus) {
    GameObject& list = AddBox(*canvas, "List", 50, 20, 100, 100, Color::Black()).Owner();
    list.AddComponent<RectMask>();
    GameObject& content = AddRect(list, "Content", 0, 0, 100, 400);
    // Reused cells sit in the tree in any order; the keys follow the screen.
    for (int i : {3, 0, 1, 2, 4, 5, 6, 7, 8, 9}) {
        AddButton(content, "Row" + std::to_string(i), 0, 40.0f * static_cast<float>(i), 100, 38);
    }
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.content = content.GetRectTransform();
    scroll.inertia = false;
    host.Step();

    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "Row0");
    Press(SDLK_TAB);
    Press(SDLK_TAB);
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "Row3");
    // Row 3 (120..158) now ends at the viewport's bottom.
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().y, 58.0f);
    host.Step();
    EXPECT_TRUE(Focus().FocusTarget().has_value());

    for (int i = 0; i < 9; ++i) Press(SDLK_DOWN);
    EXPECT_EQ(FocusedName(), "Row9");
    // Row 9 (360..398) ends at the viewport's bottom.
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().y, 298.0f);
    Press(SDLK_UP);
    EXPECT_EQ(FocusedName(), "Row8");
    EXPECT_FLOAT_EQ(content.GetRectTransform()->AnchoredPosition().y, 298.0f) << "row 8 is in sight already";
    Press(SDLK_TAB);
    Press(SDLK_TAB);
    EXPECT_EQ(FocusedName(), "Row0");
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
}

TEST_F(FocusTest, TheRingIsDrawnAroundTheFocusedControlAndGoesWithTheFocus) {
    AddButton(*canvas, "Play", 60, 40, 80, 40);
    host.Step();
    const std::uint32_t background = host.PixelAt(55, 60);
    FocusRing& ring = Focus().Ring();

    Press(SDLK_TAB);
    host.Step();
    ASSERT_TRUE(ring.PaintedAround().has_value());
    EXPECT_EQ(*ring.PaintedAround(), (ScreenRect{60, 40, 80, 40}));
    // The ring's bars lie 3 to 5 pixels outside the control, the halo 5 to 7.
    EXPECT_EQ(host.PixelAt(55, 60), 0x5CE0FFFFu);
    EXPECT_EQ(host.PixelAt(143, 60), 0x5CE0FFFFu);
    EXPECT_EQ(host.PixelAt(100, 36), 0x5CE0FFFFu);
    EXPECT_NE(host.PixelAt(53, 60), background);
    EXPECT_EQ(host.PixelAt(50, 60), background);
    EXPECT_EQ(host.PixelAt(58, 60), background) << "a gap between the control and the ring";

    Focus().SetFocus(nullptr);
    host.Step();
    EXPECT_FALSE(ring.PaintedAround().has_value());
    EXPECT_EQ(host.PixelAt(55, 60), background);
}

}  // namespace
}  // namespace Platform
