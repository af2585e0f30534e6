// The selectable image, the titled button's dimming and the busy indicator.
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "UIKit/Controls/UIActivityIndicatorView.h"
#include "UIKit/Controls/UISelectableImage.h"
#include "UIKit/Controls/UITitledButton.h"
#include "UIKit/Support/UIKitHarness.h"

namespace UIKitTests {
namespace {

using Platform::Color;

using Controls = UIKitTest;

// The controls are attached to images, labels and objects built in code, and the tests read the
// outcome from those widgets' colours, sprites, rotation and active state. Two tables cover the
// selectable image and the titled button; in both, a control must remember the look it started
// with and give exactly that back. Presses and changes of state act at once, while the indicator
// turns only as frames are stepped. A component reads its preset fields when it wakes, so tests of
// such fields set them before the object becomes active or joins the canvas.
struct SelectCase {
    const char* name;
    UIKit::UISelectableImage::Transition transition;
    // Applied in order. It must not be empty, because the checks look at the last entry.
    std::vector<bool> presses;
    const char* sprite;  // after the last
    Color color;
};

class SelectableImage : public UIKitTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectableImage, ShowsTheSelectedLookOrItsOwn) {
    const SelectCase& c = GetParam();
    Platform::Image& image = Platform::UiBuilder::AddBox(canvas_->Owner(), "Star", 0, 0, 40, 40, {0.2F, 0.3F, 0.4F, 1});
    // The sprite and colour present here, before the component is added, are the look that
    // deselecting has to bring back.
    image.SetSprite("UI/StarEmpty");
    auto& selectable = image.Owner().AddComponent<UIKit::UISelectableImage>();
    selectable.transition = c.transition;
    selectable.selectedSprite = "UI/StarFull";
    selectable.selectedColor = {1, 0.8F, 0.2F, 1};
    for (bool press : c.presses) {
        selectable.SetIsSelected(press);
        // Changing the image meanwhile does not change what "unselected" looks like.
        if (press) {
            // Black stands for a change made by other code. If deselecting took its colour from
            // the image as it is now, the result would be black instead of (0.2, 0.3, 0.4).
            image.SetColor({0, 0, 0, 1});
        }
    }
    EXPECT_EQ(selectable.IsSelected(), c.presses.back());
    EXPECT_EQ(image.Sprite(), c.sprite);
    // In this case the loop painted the image black after the swap to the selected colour, and no
    // further press followed to replace it.
    if (c.transition == UIKit::UISelectableImage::Transition::ColorSwap && c.presses.back()) {
        EXPECT_EQ(image.GetColor(), Color(0, 0, 0, 1)) << "the last change stands";
    } else {
        EXPECT_EQ(image.GetColor(), c.color);
    }
}

// Sprite rows end black because a sprite swap leaves the colour alone, so the paint from the loop
// survives even after deselecting. Colour rows keep "UI/StarEmpty" for the same reason the other
// way round. ColorBack selects twice to show that the remembered colour survives a full cycle.
INSTANTIATE_TEST_SUITE_P(Cases, SelectableImage,
                         ::testing::Values(SelectCase{"SpriteSelected",
                                                      UIKit::UISelectableImage::Transition::SpriteSwap,
                                                      {true},
                                                      "UI/StarFull",
                                                      {0, 0, 0, 1}},
                                           SelectCase{"SpriteBack",
                                                      UIKit::UISelectableImage::Transition::SpriteSwap,
                                                      {true, false},
                                                      "UI/StarEmpty",
                                                      {0, 0, 0, 1}},
                                           SelectCase{"ColorBack",
                                                      UIKit::UISelectableImage::Transition::ColorSwap,
                                                      {true, false, true, false},
                                                      "UI/StarEmpty",
                                                      {0.2F, 0.3F, 0.4F, 1}},
                                           SelectCase{"ColorSelected",
                                                      UIKit::UISelectableImage::Transition::ColorSwap,
                                                      {false, true},
                                                      "UI/StarEmpty",
                                                      {1, 0.8F, 0.2F, 1}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Controls, ASelectableImageFindsTheImageInsideItAndShowsItsTemplateState) {
    Platform::GameObject& chip = Platform::UiBuilder::AddRect(canvas_->Owner(), "Chip", 0, 0, 100, 40);
    Platform::Image& inner = Platform::UiBuilder::AddBox(chip, "Fill", 0, 0, 100, 40, Color::White());
    auto& selectable = chip.AddComponent<UIKit::UISelectableImage>();
    // The chip has no image of its own, so the search goes on into its children.
    EXPECT_EQ(selectable.Target(), &inner);

    Platform::GameObject& other =
        Platform::UiBuilder::AddRect(*host_.GetScene().RootObjects().front(), "Other", 0, 0, 10, 10);
    // Switched off before the component is added, so it does not wake until its fields are set.
    other.SetActive(false);
    Platform::Image& otherImage = other.AddComponent<Platform::Image>();
    auto& preset = other.AddComponent<UIKit::UISelectableImage>();
    preset.isSelected = true;
    preset.selectedColor = {1, 0, 0, 1};
    // Waking applies the preset selection at once: the image is red with no frame stepped and no
    // call to SetIsSelected.
    other.SetActive(true);
    EXPECT_EQ(otherImage.GetColor(), Color(1, 0, 0, 1));
}

struct DimCase {
    const char* name;
    UIKit::TitleColorTransition title;
    UIKit::OptionalGraphicColorTransition optional;
    Platform::Transition buttonTransition;
    // The colours expected while the button is disabled; enabling it must always lead back to
    // kTitle and kIcon.
    Color dimmedTitle;
    Color dimmedIcon;
    bool warns;
};

// Three different channels, so that a multiplied colour, a swapped one and an untouched one cannot
// be confused.
constexpr Color kTitle{0.8F, 0.6F, 0.4F, 1.0F};
// White times a tint is the tint itself, so the icon shows directly which tint was applied.
constexpr Color kIcon{1.0F, 1.0F, 1.0F, 1.0F};

class TitledButtonDimming : public UIKitTest, public ::testing::WithParamInterface<DimCase> {
protected:
    // A button with a background, a title and an icon; disabled colour 0.5 grey, multiplier 2.
    UIKit::UITitledButton& MakeButton(const DimCase& c) {
        Platform::Image& background =
            Platform::UiBuilder::AddBox(canvas_->Owner(), "Button", 0, 0, 200, 60, {0.3F, 0.3F, 0.9F, 1});
        Platform::GameObject& object = background.Owner();
        title_ = &Platform::UiBuilder::AddLabel(object, "Label", 0, 0, 200, 60, "Play");
        title_->SetColor(kTitle);
        icon_ = &Platform::UiBuilder::AddBox(object, "Icon", 8, 8, 24, 24, kIcon);
        // Sits on the same object as the background image, while the title and the icon are
        // children of it.
        auto& button = object.AddComponent<UIKit::UITitledButton>();
        button.transition = c.buttonTransition;
        button.disabledColor = {0.5F, 0.5F, 0.5F, 0.5F};
        // 0.5 x 2 = 1 in each channel, so a title that follows this tint keeps its colour. Had the
        // multiplier been left out, the title would come out at half strength and the row would
        // fail.
        button.colorMultiplier = 2.0F;
        button.titleColorTransition = c.title;
        button.optionalGraphicColorTransition = c.optional;
        // A tint multiplies: (0.8, 0.6, 0.4) becomes (0.4, 0.3, 0.2) with alpha still 1.
        button.titleDisableTintColor = {0.5F, 0.5F, 0.5F, 1};
        // A swap replaces the colour outright, so the title's own channels play no part in the
        // result.
        button.titleDisableSwapColor = {0.1F, 0.1F, 0.1F, 1};
        button.optionalGraphicDisableTintColor = {0.25F, 0.25F, 0.25F, 1};
        return button;
    }

    // Null until MakeButton has run. Both widgets hang under the canvas; these pointers only refer
    // to them.
    Platform::Text* title_ = nullptr;
    Platform::Image* icon_ = nullptr;
};

TEST_P(TitledButtonDimming, DisablingDimsAndEnablingRestoresExactly) {
    const DimCase& c = GetParam();
    UIKit::UITitledButton& button = MakeButton(c);
    host_.Step();
    EXPECT_EQ(button.TitleText(), title_);
    // A second round shows that the original was not overwritten by the dimmed colour. If it had
    // been, a 0.8 channel would go to 0.4 and then to 0.2.
    for (int round = 0; round < 2; ++round) {
        button.SetInteractable(false);
        EXPECT_EQ(title_->GetColor(), c.dimmedTitle) << round;
        EXPECT_EQ(icon_->GetColor(), c.dimmedIcon) << round;
        button.RefreshState();  // the same state again dims nothing twice
        EXPECT_EQ(title_->GetColor(), c.dimmedTitle) << round;
        button.SetInteractable(true);
        EXPECT_EQ(title_->GetColor(), kTitle) << round;
        EXPECT_EQ(icon_->GetColor(), kIcon) << round;
    }
    // Compared with the row's flag instead of merely expected, so rows whose button does have a
    // colour tint also prove that no warning was given.
    EXPECT_EQ(Warned("UITitltedButton : Button transition type is not color tint."), c.warns);
}

// With colour tint, the button's own disabled tint is (0.5, 0.5, 0.5, 0.5) x 2 = (1, 1, 1, 1)
// but for alpha... x 2 too: the product is what the button itself shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitledButtonDimming,
    ::testing::Values(DimCase{"TargetTint", UIKit::TitleColorTransition::UseTargetGraphicsColorTint,
                              UIKit::OptionalGraphicColorTransition::UseTargetGraphicsColorTint,
                              Platform::Transition::ColorTint, kTitle* Color(1, 1, 1, 1), kIcon* Color(1, 1, 1, 1),
                              false},
                      DimCase{"OwnTint", UIKit::TitleColorTransition::ColorTint,
                              UIKit::OptionalGraphicColorTransition::ColorTint, Platform::Transition::ColorTint,
                              kTitle* Color(0.5F, 0.5F, 0.5F, 1), Color(0.25F, 0.25F, 0.25F, 1), false},
                      DimCase{"Swap", UIKit::TitleColorTransition::ColorSwap,
                              UIKit::OptionalGraphicColorTransition::None, Platform::Transition::ColorTint,
                              Color(0.1F, 0.1F, 0.1F, 1), kIcon, false},
                      DimCase{"None", UIKit::TitleColorTransition::None, UIKit::OptionalGraphicColorTransition::None,
                              Platform::Transition::ColorTint, kTitle, kIcon, false},
                      // Asked to follow a tint the button does not have: a warning and no change.
                      DimCase{"TargetTintWithoutTint", UIKit::TitleColorTransition::UseTargetGraphicsColorTint,
                              UIKit::OptionalGraphicColorTransition::UseTargetGraphicsColorTint,
                              Platform::Transition::None, kTitle, kIcon, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Controls, ATitledButtonWithoutTitleWarnsAndKeepsGoing) {
    Platform::Image& background = Platform::UiBuilder::AddBox(canvas_->Owner(), "Bare", 0, 0, 10, 10, Color::White());
    auto& button = background.Owner().AddComponent<UIKit::UITitledButton>();
    // There is no label under the background yet, so the call can only warn; it must not fail on
    // the missing text.
    button.SetTitle("OK");
    EXPECT_TRUE(Warned("UITitledButton : Title Text is none."));

    Platform::Text& label = Platform::UiBuilder::AddLabel(background.Owner(), "Label", 0, 0, 10, 10, "");
    // The label was added after the button was made. It is still found, so a missing title is
    // looked for again on the next call and not given up for good.
    button.SetTitle("OK");
    EXPECT_EQ(label.GetText(), "OK");
}

TEST_F(Controls, TheBusyIndicatorTurnsClockwiseOnlyWhileAnimating) {
    // Made as a template is: fields set before it wakes.
    auto made = Platform::GameObject::Create("Busy", Platform::TransformKind::Rect);
    Platform::GameObject& ring = made->CreateChild("Ring", Platform::TransformKind::Rect);
    auto& busy = made->AddComponent<UIKit::UIActivityIndicatorView>();
    busy.indicator = &ring;
    // Joining the canvas is what wakes the component, with its indicator already set. Only
    // ownership moves here, so the references to the ring and the component remain usable, while
    // made must not be used again.
    canvas_->Owner().AddChild(std::move(made));
    EXPECT_FALSE(busy.IsAnimating());
    // Waking leaves it stopped, and since hiding when stopped is on by default, the ring is
    // switched off.
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_TRUE(busy.HidesWhenStopped());

    busy.StartAnimating();
    EXPECT_TRUE(ring.ActiveSelf());
    host_.Step(30);  // half a second
    // 60 degrees in 30 frames is 2 per frame, or 120 a second. The minus sign makes the turn
    // clockwise.
    EXPECT_NEAR(ring.GetRectTransform()->RotationZ(), -60.0F, 0.01F);

    busy.StopAnimating();
    EXPECT_FALSE(ring.ActiveSelf());
    // Ten more frames would have added 20 degrees. The unchanged angle shows that stopping halts
    // the turn and does not reset it.
    host_.Step(10);
    EXPECT_NEAR(ring.GetRectTransform()->RotationZ(), -60.0F, 0.01F);

    busy.SetHidesWhenStopped(false);
    // Started first so that the stop below is a real change from running to stopped, this time
    // with hiding turned off.
    busy.StartAnimating();
    busy.StopAnimating();
    EXPECT_TRUE(ring.ActiveSelf()) << "shown, standing still";
    EXPECT_FALSE(busy.IsAnimating());
}

}  // namespace
}  // namespace UIKitTests
