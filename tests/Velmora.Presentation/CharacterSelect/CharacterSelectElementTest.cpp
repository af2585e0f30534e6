/*
 * Checks how a character element shows its variant slots: which are active, where they stand and
 * which is drawn on top. ElementFixture builds the object tree by hand, and each test calls Setup
 * before it raises, collapses or opens anything. Drawing order is read from the order of the slot
 * container's children, where a later child covers an earlier one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectElement.h"
#include "Velmora.Presentation/CharacterSelect/CharacterVariantSelectElement.h"

namespace Velmora::Presentation {
namespace {

// An element with `slots` variant slots under a slot container, built as its template does.
struct ElementFixture {
    // The root already exists when this body runs, because its member initialiser comes first. The
    // slots are pushed in creation order, so variants[i] is the object named "Slot" plus i, which
    // the draw order checks rely on.
    explicit ElementFixture(int slots) {
        element = &root->AddComponent<CharacterSelectElement>();
        Platform::GameObject& trigger = root->CreateChild("TapTrigger", Platform::TransformKind::Rect);
        element->button = &trigger.AddComponent<Platform::Button>();
        Platform::GameObject& container = root->CreateChild("Slots", Platform::TransformKind::Rect);
        for (int i = 0; i < slots; ++i) {
            Platform::GameObject& object =
                container.CreateChild("Slot" + std::to_string(i), Platform::TransformKind::Rect);
            auto& slot = object.AddComponent<CharacterVariantSelectElement>();
            slot.button = &object.AddComponent<Platform::Button>();
            slot.group = &object.AddComponent<Platform::CanvasGroup>();
            element->variants.push_back(&slot);
        }
        element->Id = 7;
    }

    // The last name is the slot on top, so back() is the raised one.
    std::vector<std::string> DrawOrder() const {
        std::vector<std::string> names;
        for (auto* child : root->Find("Slots")->Children()) names.push_back(child->Name());
        return names;
    }

    std::unique_ptr<Platform::GameObject> root = Platform::GameObject::Create("Element", Platform::TransformKind::Rect);
    CharacterSelectElement* element = nullptr;
    std::vector<int> opened, focused;
};

TEST(CharacterSelectElement, RaisingASlotDrawsItOnTopWithTheMiddleSlotJustBelow) {
    ElementFixture f(4);
    f.element->Setup(
        4, nullptr, [](int) {}, [](int) {});
    // With four slots the middle index is 4 / 2 = 2. From 0 1 2 3, raising 0 puts slot 2 just
    // below it and leaves 1 and 3 in their old order underneath, giving 1 3 2 0.
    f.element->Raise(0);
    EXPECT_EQ(f.DrawOrder(), (std::vector<std::string>{"Slot1", "Slot3", "Slot2", "Slot0"}));
    f.element->Raise(2);  // the middle one itself: simply on top
    EXPECT_EQ(f.DrawOrder().back(), "Slot2");
}

TEST(CharacterSelectElement, CollapsedShowsOnlyTheRepresentativeAndOpenedFansEverySlotOut) {
    ElementFixture f(3);
    f.element->Setup(
        2, nullptr, [](int) {}, [](int) {});
    EXPECT_FALSE(f.element->variants[2]->Owner().ActiveSelf()) << "a slot the character has no variant for";
    // Set before Collapse and Open, since it decides which slot stays visible in the one and is
    // raised in the other.
    f.element->representIndex = 1;

    // Passing false has to finish the change before the call returns: no frame is stepped before
    // the checks, here or after Open.
    f.element->Collapse(false);
    EXPECT_FALSE(f.element->IsOpened());
    EXPECT_FALSE(f.element->variants[0]->Owner().ActiveSelf());
    EXPECT_TRUE(f.element->variants[1]->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(f.element->variants[1]->group->Alpha(), 1.0f);
    EXPECT_FALSE(f.element->variants[1]->button->Interactable()) << "collapsed, the element takes the tap";
    EXPECT_EQ(f.element->variants[1]->Owner().GetRectTransform()->AnchoredPosition(), glm::vec2(0.0f));

    f.element->Open(false);
    EXPECT_TRUE(f.element->IsOpened());
    for (int i = 0; i < 2; ++i) {
        auto* slot = f.element->variants[static_cast<std::size_t>(i)];
        EXPECT_TRUE(slot->Owner().ActiveSelf());
        EXPECT_TRUE(slot->button->Interactable());
        EXPECT_EQ(slot->Owner().GetRectTransform()->AnchoredPosition(),
                  f.element->Positions()[static_cast<std::size_t>(i)]);
    }
    // Without this the loop above would also pass if both slots were given the same position.
    EXPECT_NE(f.element->Positions()[0], f.element->Positions()[1]);
    EXPECT_EQ(f.DrawOrder().back(), "Slot1") << "the representative is raised";
}

TEST(CharacterSelectElement, MoreVariantsThanSlotsIsRefused) {
    ElementFixture f(2);
    EXPECT_THROW(f.element->Setup(
                     3, nullptr, [](int) {}, [](int) {}),
                 std::logic_error);
}

}  // namespace
}  // namespace Velmora::Presentation
