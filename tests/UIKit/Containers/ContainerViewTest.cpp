// A container view makes a copy of its template inside itself when it wakes.
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "UIKit/Support/UIKitHarness.h"
#include "UIKit/UIContainerView.h"

namespace UIKitTests {
namespace {

using UIKit::UIContainerView;

class ContainerViewTest : public UIKitTest {
protected:
    // The scene holds the host object and the fixture keeps a reference. The tests step no frame,
    // so the containers must have made their copies by the time this constructor ends.
    ContainerViewTest() : hostObject_(host_.GetScene().AddRoot(loader_.Instantiate("UI/Containers/ContainerHost"))) {}

    // The name must belong to a child that has a UIContainerView, as neither lookup is checked.
    UIContainerView& Container(std::string_view name) {
        return *hostObject_.Find(name)->GetComponent<UIContainerView>();
    }

    Platform::GameObject& hostObject_;
};

TEST_F(ContainerViewTest, WakingInstantiatesTheTemplateOnceInsideItself) {
    for (const char* name : {"Fitted", "Loose"}) {
        UIContainerView& container = Container(name);
        ASSERT_EQ(container.Owner().ChildCount(), 1u) << name;
        Platform::GameObject& copy = container.Owner().Child(0);
        EXPECT_EQ(container.Content(), copy.GetComponent<UIKit::UIComponent>()) << name;
        EXPECT_TRUE(copy.ActiveSelf()) << name << ": the copy shows although its template is hidden";
        // Content is asked for repeatedly, and the child count after it shows that the call
        // returns the existing copy.
        EXPECT_EQ(container.Content(), container.Content()) << name;
        EXPECT_EQ(container.Owner().ChildCount(), 1u) << name << ": asking again makes no second copy";
    }
    EXPECT_FALSE(hostObject_.Find("CardTemplate")->ActiveSelf()) << "the template itself is untouched";
}

TEST_F(ContainerViewTest, ContentFitStretchesTheCopyOverTheContainer) {
    // The fitted copy is expected at 200 x 100 and the loose one at 40 x 20, so the two cases
    // cannot pass with the same sizing rule.
    const auto* fitted = Container("Fitted").Owner().Child(0).GetRectTransform();
    EXPECT_EQ(fitted->Size(), (glm::vec2{200.0f, 100.0f}));
    const auto* loose = Container("Loose").Owner().Child(0).GetRectTransform();
    EXPECT_EQ(loose->Size(), (glm::vec2{40.0f, 20.0f}));
}

TEST_F(ContainerViewTest, TypedContentIsNullForAnotherType) {
    EXPECT_NE(Container("Fitted").Content<UIKit::UIComponent>(), nullptr);
    // Asking for a type the copy does not have gives null, so callers must check the typed result.
    EXPECT_EQ(Container("Fitted").Content<TitleView>(), nullptr);
}

TEST_F(ContainerViewTest, AContainerWithoutTemplateWarnsAndHasNoContent) {
    // The warning is already recorded before the body asks for anything, so it comes from building
    // the host. The later request for content returns null and adds no child.
    EXPECT_TRUE(Warned("Empty : content template is not attached."));
    EXPECT_EQ(Container("Empty").Content(), nullptr);
    EXPECT_EQ(Container("Empty").Owner().ChildCount(), 0u);
}

}  // namespace
}  // namespace UIKitTests
