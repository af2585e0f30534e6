// Pictures shown by screens are held exactly as long as a screen that shows them is up.
#include <memory>
#include <string>
#include <utility>

#include "AssetsHarness.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Assets/ImageExtention.h"

namespace AssetsTests {
namespace {

using Velmora::Presentation::ImageExtention;

// A screen of the game's kind: its view shows one picture by path, loaded when the view is.
class PictureController : public UIKit::UIViewController<UIKit::UIView> {
public:
    explicit PictureController(std::string path) : path_(std::move(path)) { SetTemplateName("PictureView"); }

    // The template must hold a child named "Art" with an Image on it, as both are used unchecked.
    // The picture is retained from here on by what LoadSprite puts on the image's object, not by
    // this controller.
    void ViewDidLoad() override {
        auto* art = View()->Owner().Find("Art")->GetComponent<Platform::Image>();
        ImageExtention::LoadSprite(*art, path_);
    }

private:
    std::string path_;
};

class ScreenRetainTest : public AssetsTest {
public:
    ScreenRetainTest() { uiCanvas_ = &canvas_->AddComponent<UIKit::UICanvas>(); }

protected:
    // Presents the screen from the root controller and runs one frame, so that its view is loaded
    // and drawn before the test counts. The pointer returned is what Close needs later.
    std::shared_ptr<PictureController> Show(std::string path) {
        auto screen = std::make_shared<PictureController>(std::move(path));
        uiCanvas_->RootViewController()->PresentChildController(screen, false, {});
        host_.Step();
        return screen;
    }
    void Close(const std::shared_ptr<PictureController>& screen) {
        screen->Dismiss(false);
        // The counts are read after a whole frame has followed the dismissal.
        host_.Step();
    }

    UIKit::UICanvas* uiCanvas_ = nullptr;
};

TEST_F(ScreenRetainTest, APictureTwoScreensShareIsFreedWhenTheLastOfThemIsDismissed) {
    auto first = Show("Pictures/star");
    auto second = Show("Pictures/star");
    auto other = Show("Pictures/heart");
    // A pointer held by the test is not a retain: the count below stays at the two screens. It
    // serves to ask at the end whether the picture is still decoded.
    const auto star = assets_.GetSprite("Pictures/star");
    EXPECT_EQ(Count("Pictures/star"), 2);
    EXPECT_EQ(Count("Pictures/heart"), 1);
    EXPECT_TRUE(host_.Renderer().Problems().empty());

    // The screens close in another order than they opened: star falls from 2 to 1, heart leaves
    // the cache, then star leaves it too.
    Close(second);
    EXPECT_EQ(Count("Pictures/star"), 1);
    Close(other);
    EXPECT_FALSE(assets_.IsCached("Pictures/heart"));
    Close(first);
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
    EXPECT_FALSE(star->IsLoaded()) << "the decoded picture goes with the last screen";
    EXPECT_EQ(assets_.CachedCount(), 0u);
}

TEST_F(ScreenRetainTest, AScreenDroppedWithItsCanvasLetsItsPictureGo) {
    auto screen = Show("Pictures/star");
    EXPECT_EQ(Count("Pictures/star"), 1);
    // Nobody dismisses the screen here, and the test still holds its controller, so the picture
    // has to go with the destroyed objects.
    canvas_->Destroy();
    host_.Step();
    EXPECT_FALSE(assets_.IsCached("Pictures/star"));
}

}  // namespace
}  // namespace AssetsTests
