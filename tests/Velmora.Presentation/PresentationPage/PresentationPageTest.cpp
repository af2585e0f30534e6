// The gallery's animated presentation page, loaded as the game loads it (its scene file and
// composition root) and driven through its buttons and the back key.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UINavigationController.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "Velmora.Presentation/Gallery/PresentationPage.h"

namespace Velmora::Presentation {
namespace {

using namespace Platform;

constexpr int kFinger = 0;
// Long enough for any of the page's transitions to end.
constexpr int kSettle = 40;

class PresentationPageTest : public ::testing::Test {
protected:
    // Component types and the composition root are registered before the scene is loaded, since
    // the scene refers to them by name. The frames afterwards let the opening transition end, so
    // each test starts from a page at rest.
    PresentationPageTest() : host({1280, 720}) {
        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterUITypes(types);
        RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        RegisterPresentationPageTypes(types);
        RegisterGalleryTypes(types);
        // The page's own part of the gallery's composition root; the page bar stays unbound.
        host.GetEngine().Scenes().RegisterCompositionRoot("GallerySceneInstaller", &InstallPresentationPage);
        host.LoadScene("GalleryPresentation");
        host.Step(kSettle);
    }
    // The main UI context is shared by the whole process, so it is reset to keep one test's state
    // out of the next. The body runs before the members are destroyed, while the host is still
    // alive.
    ~PresentationPageTest() override { UIKit::UIContext::Main().Reset(); }

    std::string Title() const { return Bar()->Title(); }
    // Found by its component and not by a path. Null when the page has no bar, which the first
    // test asserts against; Title needs it to exist.
    UIKit::UINavigationBar* Bar() const {
        const GameObject* object = nullptr;
        host.Get("GalleryPresentation").Walk(false, [&object](const GameObject& o) {
            if (o.GetComponent<UIKit::UINavigationBar>() != nullptr) {
                object = &o;
                return false;
            }
            return true;
        });
        return object == nullptr ? nullptr : object->GetComponent<UIKit::UINavigationBar>();
    }
    std::string Status() const { return host.TextOf("GalleryPresentation/Modal/Status"); }
    std::string Depth() const { return host.TextOf("GalleryPresentation/Stack/Depth"); }
    // Line0 holds the latest call and older ones move down to Line1 and Line2, so a sequence reads
    // from the higher number to the lower.
    std::string NewestCall() const { return host.TextOf("GalleryPresentation/Modal/Log/Line0"); }
    // Waits until any push or pop has ended. A test that has to look during a transition calls the
    // host's Click itself and chooses its own frames.
    void Click(std::string_view button) {
        host.Click(std::string("GalleryPresentation/") + std::string(button), kFinger);
        host.Step(kSettle);
    }
    void Back() {
        host.KeyPress(SDLK_ESCAPE);
        host.Step(kSettle);
    }
    // A dialog is hosted on a canvas of its own, so open dialogs are counted by canvas type.
    static std::size_t ModalWindows() {
        std::size_t count = 0;
        for (UIKit::UICanvas* canvas : UIKit::UICanvas::Canvases()) {
            count += dynamic_cast<UIKit::UIModalItemHostingWindow*>(canvas) != nullptr ? 1 : 0;
        }
        return count;
    }
    // The top screen's own "Next screen" button: the only one shown.
    glm::vec2 NextButton() {
        const GameObject* next = nullptr;
        host.Get("GalleryPresentation/Stack/NavigationHost").Walk(false, [&next](const GameObject& o) {
            if (o.Name() == "Next") {
                next = &o;
            }
            return true;
        });
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the guard below avoids dereferencing null.
        EXPECT_NE(next, nullptr);
        if (next == nullptr) {
            return glm::vec2(0.0F);
        }
        // Every screen's button has the same path, so its place is read from the object itself.
        host.Renderer().RaycastAll({-1, -1});
        const glm::vec2 centre = next->GetRectTransform()->WorldRect().Center();
        // World positions count up from the bottom edge and clicks count down from the top: on a
        // screen 720 high, a centre at 200 is clicked at 520.
        return {centre.x, host.Renderer().ScreenSize().y - centre.y};
    }

    HeadlessHost host;
};

TEST_F(PresentationPageTest, OpensOneScreenDeepWithTheBackButtonShown) {
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Title(), "Music select");
    EXPECT_TRUE(Bar()->BackButtonActive());
    // Music select already lies on top of Home when the page opens, which is also why the back
    // button shows.
    EXPECT_EQ(Depth(), "2 screens on the stack");
    EXPECT_EQ(NewestCall(), "Music select  ViewDidAppear");
    EXPECT_EQ(host.TextOf("GalleryPresentation/Modal/Log/Line1"), "Home  ViewDidDisappear");
}

TEST_F(PresentationPageTest, ThePageButtonsPushPopAndPopToTheRoot) {
    Click("Stack/Push");
    EXPECT_EQ(Title(), "Difficulty");
    EXPECT_EQ(Depth(), "3 screens on the stack");
    Click("Stack/Pop");
    EXPECT_EQ(Title(), "Music select");
    // Two pushes from Music select make the stack Home, Music select, Difficulty, Character; going
    // to the root then takes three screens off at once.
    Click("Stack/Push");
    Click("Stack/Push");
    EXPECT_EQ(Title(), "Character");
    Click("Stack/PopToRoot");
    EXPECT_EQ(Title(), "Home");
    EXPECT_EQ(Depth(), "1 screen on the stack");
    EXPECT_FALSE(Bar()->BackButtonActive());
    // With Home alone on the stack, a pop must leave it there and report why in the status line.
    Click("Stack/Pop");
    EXPECT_EQ(Status(), "The bottom screen stays: nothing to pop");
}

TEST_F(PresentationPageTest, AScreensOwnButtonAndTheBarsBackButtonMoveTheStack) {
    host.ClickAt(NextButton(), kFinger);
    host.Step(kSettle);
    EXPECT_EQ(Title(), "Difficulty");
    host.Click("GalleryPresentation/Stack/NavigationHost/PresentationNavigationView/Bar/Back", kFinger);
    host.Step(kSettle);
    EXPECT_EQ(Title(), "Music select");
}

TEST_F(PresentationPageTest, TheDialogAppearsAboveEverythingAndTheBackKeyClosesItBeforeTheStack) {
    host.Click("GalleryPresentation/Modal/Present", kFinger);
    // Two frames are enough for the dialog's window to exist; its ViewDidAppear is checked only
    // after the transition has had time to end.
    host.Step(2);
    EXPECT_EQ(ModalWindows(), 1u);
    host.Step(kSettle);
    EXPECT_EQ(NewestCall(), "Dialog  ViewDidAppear");
    // The card in the middle, the dimmed page around it.
    EXPECT_EQ(host.PixelAt(400, 485), 0x1f2556ffu);
    const std::uint32_t dimmed = host.PixelAt(20, 700);
    // Colours hold red in the top eight bits, so the shift leaves red alone, which the dimming
    // must bring below 0x0e.
    EXPECT_LT(dimmed >> 24, 0x0eu);

    // Each press undoes one level: the first closes the dialog and leaves Music select in place,
    // the second pops to Home, and the third finds nothing to pop and just changes the status.
    Back();
    EXPECT_EQ(ModalWindows(), 0u);
    EXPECT_EQ(NewestCall(), "Dialog  ViewDidUnload");
    EXPECT_EQ(Title(), "Music select");
    Back();
    EXPECT_EQ(Title(), "Home");
    Back();
    EXPECT_EQ(Status(), "Back key at the bottom: a menu scene would ask to quit");
}

TEST_F(PresentationPageTest, TheDialogsCloseButtonDismissesItInOrder) {
    host.Click("GalleryPresentation/Modal/Present", kFinger);
    host.Step(kSettle);
    // The canvas presents the dialog inside its wrap container.
    host.Click("UIModalItemHostingWindow/WrapContainer/PresentationDialog/Card/Close", kFinger);
    host.Step(kSettle);
    EXPECT_EQ(ModalWindows(), 0u);
    // From the oldest line to the newest the dialog is told that it will disappear, that it did,
    // and that it is unloaded. A call logged in between would shift the lines and fail here.
    EXPECT_EQ(host.TextOf("GalleryPresentation/Modal/Log/Line2"), "Dialog  ViewWillDisappear(animated)");
    EXPECT_EQ(host.TextOf("GalleryPresentation/Modal/Log/Line1"), "Dialog  ViewDidDisappear");
    EXPECT_EQ(NewestCall(), "Dialog  ViewDidUnload");
}

}  // namespace
}  // namespace Velmora::Presentation
