/*
 * Drives buttons, toggles, sliders and action bindings through a headless host with simulated
 * pointer input. The fixtures build a small canvas, a test adds its controls and steps the host
 * once, and then it clicks or drags and reads back values, events and visual state. Event
 * subscriptions are held in locals, because a handler lasts as long as its subscription.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/ActionMap.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/UITypes.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using namespace UiBuilder;

// Types go into the process-wide default registry, so the constructor repeats that registration
// for every test. The canvas belongs to the host's scene; the pointer here does not own it.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : host({200, 100}) {
        RegisterUITypes(TypeRegistry::Default());
        canvas = &AddCanvas(host.GetScene(), "Canvas");
    }
    // Puts the Button on the same object as a white 40 by 20 Image, which the tint test later
    // fetches from there.
    Button& AddButton(std::string name, float x, float y) {
        Image& image = AddBox(*canvas, std::move(name), x, y, 40, 20, Color::White());
        return image.Owner().AddComponent<Button>();
    }
    HeadlessHost host;
    GameObject* canvas = nullptr;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    Button& button = AddButton("OK", 10, 10);
    int clicks = 0;
    auto s = button.OnClick().Subscribe([&](const Foundation::Unit&) { ++clicks; });
    host.Step();
    host.Click("Canvas/OK");
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    host.Click("Canvas/OK");
    // Pressing from code is refused as well as the click, so the count stays at 1.
    button.Press();
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(true);
    // The group sits on the canvas, above the button. It disables the button while the button's
    // own interactable flag stays true, so turning the group back on is enough to restore it.
    auto& group = canvas->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    host.Click("Canvas/OK");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    group.SetInteractable(true);
    // The mouse that clicked is still over it.
    EXPECT_EQ(button.CurrentState(), SelectionState::Highlighted);
    host.Click("Canvas/OK");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, StateTintsTheTargetGraphicAndKeepsItsOwnColour) {
    Button& button = AddButton("OK", 10, 10);
    // The four colours differ, so a tint identifies its state.
    button.normalColor = {1, 1, 1, 1};
    button.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    Image& image = *button.Owner().GetComponent<Image>();
    image.SetColor(Color::FromHex("#FF8000"));
    host.Step();
    glm::vec2 at = host.ScreenCenterOf("Canvas/OK");

    // The steps build on each other: each starts with the pointer and button as the previous one
    // left them, so their order cannot change.
    struct Step {
        std::function<void()> act;
        SelectionState state;
        Color tint;
    };
    // The point (190, 90) lies clear of the button, which covers x 10 to 50 and y 10 to 30. Moving
    // there with the mouse still down gives Normal rather than Pressed, and letting go there
    // changes nothing.
    const Step steps[] = {
        {[] {}, SelectionState::Normal, button.normalColor},
        {[&] { host.MoveTo(at); }, SelectionState::Highlighted, button.highlightedColor},
        {[&] { host.PressAt(at); }, SelectionState::Pressed, button.pressedColor},
        {[&] {
             host.MoveTo({190, 90});
         },
         SelectionState::Normal, button.normalColor},
        {[&] {
             host.ReleaseAt({190, 90});
         },
         SelectionState::Normal, button.normalColor},
        {[&] { button.SetInteractable(false); }, SelectionState::Disabled, button.disabledColor},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(button.CurrentState(), steps[i].state) << "step " << i;
        EXPECT_EQ(image.Tint(), steps[i].tint) << "step " << i;
        // The state colour is kept apart from the image's own colour, which must come through
        // every step unchanged.
        EXPECT_EQ(image.GetColor(), Color::FromHex("#FF8000")) << "step " << i;
    }
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Image& box = AddBox(*canvas, "Sound", 10, 10, 20, 20, Color::White());
    Image& check = AddBox(box.Owner(), "Check", 2, 2, 16, 16, Color::Black());
    Toggle& toggle = box.Owner().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> heard;
    auto s = toggle.ValueChanged().Subscribe([&](const bool& on) { heard.push_back(on); });
    host.Step();
    // The toggle starts off, so its check mark is already hidden before any click.
    EXPECT_FALSE(check.Enabled());
    host.Click("Canvas/Sound");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    host.Click("Canvas/Sound");
    toggle.SetIsOn(false);  // unchanged: no event
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Adds a 0 to 10 slider to the canvas that the base fixture has built. On its track the value is
// (x - 50) / 100 * 10.
class SliderTest : public ControlsTest {
protected:
    SliderTest() {
        // A 100-unit track at x 50..150 with a fill and a handle.
        GameObject& track = AddBox(*canvas, "Volume", 50, 40, 100, 20, Color::White()).Owner();
        slider = &track.AddComponent<Slider>();
        Image& fill = AddBox(track, "Fill", 0, 0, 0, 20, Color::Black());
        // The anchors start with no width between them and the size delta is zero, so the fill is
        // as wide as its anchors are apart. Moving the right anchor to 0.5 fills half the track.
        fill.Owner().GetRectTransform()->SetAnchorMin({0, 0});
        fill.Owner().GetRectTransform()->SetAnchorMax({0, 1});
        fill.Owner().GetRectTransform()->SetSizeDelta({0, 0});
        GameObject& area = AddRect(track, "Area", 0, 0, 100, 20);
        // The area spans the whole track, so the handle's anchor is the same fraction of the track
        // as the value.
        area.GetRectTransform()->Stretch();
        Image& handle = AddBox(area, "Handle", 0, 0, 10, 20, Color::White());
        slider->fillRect = fill.Owner().GetRectTransform();
        slider->handleRect = handle.Owner().GetRectTransform();
        slider->minValue = 0;
        slider->maxValue = 10;
        host.Step();
    }
    Slider* slider = nullptr;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    std::vector<float> heard;
    auto s = slider->ValueChanged().Subscribe([&](const float& v) { heard.push_back(v); });
    // (100 - 50) / 100 is 0.5, which gives 5 on a range of 0 to 10.
    host.ClickAt({100, 50});
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(slider->handleRect->AnchorMin().x, 0.5f);

    host.Drag({100, 50}, {250, 50});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // x = 75 is a quarter of the way along, so the value is 2.5.
    host.Drag({150, 50}, {75, 50});
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    // Checks just the first and last events, which leaves open how many values a drag reports on
    // its way.
    EXPECT_FLOAT_EQ(heard.front(), 5.0f);
    EXPECT_FLOAT_EQ(heard.back(), 2.5f);
}

TEST_F(SliderTest, WholeNumbersAndReversedDirectionAndBounds) {
    slider->wholeNumbers = true;
    slider->direction = SliderDirection::RightToLeft;
    host.ClickAt({60, 50});  // 10% from the left is 90% of a right-to-left slider
    EXPECT_FLOAT_EQ(slider->Value(), 9.0f);
    // Values set from code are clamped too: 42 becomes 10, and -3 becomes 0.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
    slider->SetInteractable(false);
    // A click in the middle would give 5 if the slider still took input.
    host.ClickAt({100, 50});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(ControlsTest, ActionMapBindsButtonsByActionNameOrLinkAndNamesWhatIsMissing) {
    Button& start = AddButton("Start", 0, 0);
    start.action = "OnStart";
    // Has no action name, so the plain Bind passes over it without an error and a link has to
    // connect it.
    AddButton("Quit", 50, 0);
    int starts = 0;
    int quits = 0;
    ActionMap actions;
    actions.Add("OnStart", [&] { ++starts; }).Add("OnQuit", [&] { ++quits; });
    host.Step();
    {
        // Both bindings are alive during the clicks, yet each action must run once. Links are
        // pairs of a button path, relative to the bound object, and an action name.
        Foundation::Subscription bound = actions.Bind(*canvas);
        Foundation::Subscription linked = actions.Bind(*canvas, {{"Quit", "OnQuit"}});
        host.Click("Canvas/Start");
        host.Click("Canvas/Quit");
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(quits, 1);
    }
    host.Click("Canvas/Start");  // the bindings are gone with their subscriptions
    EXPECT_EQ(starts, 1);

    // Turns the outcome into text, so a call that does not throw fails the comparison with "no
    // error" instead of passing unnoticed.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The misspelling is deliberate and stays in place for the two link cases below, whose
    // messages must be about the link and not about this button.
    start.action = "OnStrat";
    EXPECT_EQ(message([&] { (void)actions.Bind(*canvas); }), "button Canvas/Start: no action named \"OnStrat\"");
    EXPECT_EQ(message([&] {
                  (void)actions.Bind(*canvas, {{"Nope", "OnQuit"}});
              }),
              "link to \"OnQuit\": no button at Nope");
    EXPECT_EQ(message([&] {
                  (void)actions.Bind(*canvas, {{"Quit", "OnQiut"}});
              }),
              "link of Quit: no action named \"OnQiut\"");
}

TEST_F(ControlsTest, ControlsRegisterForTemplates) {
    // Looks the controls up by name, the way a template names its components.
    for (const char* name : {"Button", "Toggle", "Slider", "ScrollRect", "Selectable"}) {
        EXPECT_NE(TypeRegistry::Default().Find(name), nullptr) << name;
    }
    const TypeInfo* button = TypeRegistry::Default().Find("Button");
    // Stops the test here on null, because the pointer is dereferenced below.
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->FindField("action"), nullptr);
    EXPECT_NE(button->FindField("targetGraphic"), nullptr);
    EXPECT_NE(button->FindField("disabledColor"), nullptr);
}

}  // namespace
}  // namespace Platform
