// Canvases: the registry of open windows, presentation in wrap containers, and the profile a
// provisioner gives its canvas.
#include <nlohmann/json.hpp>

#include "Platform/Render/Canvas.h"
#include "Platform/Render/CanvasScaler.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/Alert/SystemViewsFixture.h"
#include "UIKit/Canvas/UICanvasProfile.h"

namespace UIKitTests {
namespace {

using Canvases = SystemViewsTest;

class Screen : public UIKit::UIViewController<UIKit::UIView> {
public:
    // The template name is set on construction because presenting the controller loads its view
    // from that template.
    Screen() { SetTemplateName("UIActivityIndicatorView"); }  // any view the repository has
};

std::vector<Platform::GameObject*> WrapContainers(const UIKit::UICanvas& canvas) {
    std::vector<Platform::GameObject*> found;
    for (Platform::GameObject* child : canvas.Owner().Children()) {
        // A destroyed object can still be listed among the children until the frame is stepped, so
        // those waiting to go are left out. The result keeps the order of the children, on which
        // the tests rely when they index it.
        if (child->Name() == "WrapContainer" && !child->IsDestroyPending()) {
            found.push_back(child);
        }
    }
    return found;
}

TEST_F(Canvases, TheRegistryListsOpenCanvasesOldestFirst) {
    // The fixture has already opened one canvas, which is therefore the oldest and the main one.
    ASSERT_EQ(UIKit::UICanvas::Canvases().size(), 1U);
    EXPECT_EQ(UIKit::UICanvas::Main(), canvas_);

    auto& second = Platform::UiBuilder::AddCanvas(host_.GetScene(), "Second").AddComponent<UIKit::UICanvas>();
    auto& third = Platform::UiBuilder::AddCanvas(host_.GetScene(), "Third").AddComponent<UIKit::UICanvas>();
    EXPECT_EQ(UIKit::UICanvas::Canvases(), (std::vector<UIKit::UICanvas*>{canvas_, &second, &third}));

    second.Owner().Destroy();
    // Destroy() is followed by a frame before the registry is read, since the object goes with the
    // step and not necessarily with the call.
    host_.Step();
    EXPECT_EQ(UIKit::UICanvas::Canvases(), (std::vector<UIKit::UICanvas*>{canvas_, &third}));
    canvas_->Owner().Destroy();
    host_.Step();
    // Main() is the oldest canvas still open, so it passes to the third once the first and second
    // are gone. After the scene is cleared it is null, and callers must allow for that.
    EXPECT_EQ(UIKit::UICanvas::Main(), &third);
    host_.GetScene().Clear();
    EXPECT_EQ(UIKit::UICanvas::Main(), nullptr);
}

TEST_F(Canvases, TheRootControllerIsMadeOnceAndReplacingItClearsTheOld) {
    const auto root = canvas_->RootViewController();
    // The controller is made on the first request and kept; a second request must return the same
    // one, or children presented on the first would be lost.
    EXPECT_EQ(canvas_->RootViewController(), root);
    EXPECT_NE(std::dynamic_pointer_cast<UIKit::UICanvasController>(root), nullptr);
    EXPECT_EQ(root->View(), canvas_);

    auto child = std::make_shared<Screen>();
    // The old root needs a child here, or the check that replacing it clears its children would
    // prove nothing.
    root->PresentChildController(child, false, {});
    auto replacement = std::make_shared<UIKit::UICanvasController>();
    canvas_->SetRootViewController(replacement);
    EXPECT_TRUE(root->ChildViewControllers().empty());
    // The canvas itself is the root controller's view, so a new root takes over the same canvas
    // and makes no view of its own.
    EXPECT_EQ(replacement->View(), canvas_);
}

TEST_F(Canvases, EachPresentedChildHasAWrapContainerOfItsOwn) {
    auto first = std::make_shared<Screen>();
    auto second = std::make_shared<Screen>();
    Root().PresentChildController(first, true, {});
    Root().PresentChildController(second, true, {});
    host_.Step(30);
    const auto wraps = WrapContainers(*canvas_);
    ASSERT_EQ(wraps.size(), 2U);
    // The containers come in the order of presentation, so the first belongs to the first screen.
    // The lookup starts from the presented view and gives the container's own view.
    EXPECT_EQ(canvas_->FindWrapContainer(*first->View()), wraps[0]->GetComponent<UIKit::UIView>());
    EXPECT_EQ(canvas_->FindWrapContainer(*second->View()), wraps[1]->GetComponent<UIKit::UIView>());
    EXPECT_EQ(first->View()->Owner().Parent(), wraps[0]);
    EXPECT_TRUE(canvas_->UserInteraction()) << "the blocker goes when the appear animation ends";

    bool dismissed = false;
    // Dismissing the first of two screens checks that the right container is taken: the second
    // one, its view and its controller must all survive.
    first->Dismiss(true, [&] { dismissed = true; });
    EXPECT_FALSE(canvas_->UserInteraction()) << "blocked while it disappears";
    host_.Step(30);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(WrapContainers(*canvas_), (std::vector<Platform::GameObject*>{wraps[1]}));
    EXPECT_TRUE(second->IsViewLoaded());
    EXPECT_EQ(Root().ChildViewControllers().size(), 1U);
    EXPECT_TRUE(canvas_->UserInteraction());
}

TEST_F(Canvases, AnUnanimatedPresentationCompletesAtOnceWithoutBlocking) {
    auto screen = std::make_shared<Screen>();
    bool presented = false;
    Root().PresentChildController(screen, false, [&] { presented = true; });
    // No frame has been stepped yet, so the completion must have run inside the call. The
    // dismissal below is held to the same rule.
    EXPECT_TRUE(presented);
    EXPECT_FALSE(screen->IsBeingPresented());
    ASSERT_EQ(WrapContainers(*canvas_).size(), 1U);
    // The frame gives the container a chance to start hidden and wait for an animation, which the
    // alpha of 1 rules out.
    host_.Step();
    EXPECT_FLOAT_EQ(WrapContainers(*canvas_).front()->GetComponent<UIKit::UIView>()->Alpha(), 1.0f)
        << "shown at once, not left waiting for an appear animation";
    bool dismissed = false;
    screen->Dismiss(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    host_.Step();
    EXPECT_TRUE(WrapContainers(*canvas_).empty());
    EXPECT_EQ(canvas_->Owner().Find("Blocking"), nullptr);
}

TEST_F(Canvases, WithoutAWrapTemplateItWarnsOnceAndPresentsInTheCanvas) {
    // A repository without the wrap container.
    struct OneViewSource final : UIKit::IAssetSource {
        explicit OneViewSource(Platform::TemplateLoader& loader)
            : repository(loader.Parse(R"({ "name": "UIViewRepository",
                "components": [ { "type": "UIViewRepository", "components": ["PlainView"] } ],
                "children": [ { "name": "PlainView", "rect": {}, "components": [ { "type": "UIView" } ] } ] })",
                                      "UIViewRepository.json")) {}
        // The requested name is ignored: every request gets this one repository, whose only view
        // is PlainView, so the lookup of the wrap container must fail.
        const Platform::GameObject* GetObjectTemplate(std::string_view) override { return repository.get(); }
        std::unique_ptr<Platform::GameObject> repository;
    } fixtureSource(loader_);
    // From here the context uses a source that lives on this test's stack, which is why the end of
    // the test has to take it out again.
    UIKit::UIContext::Main().Install(fixtureSource);

    auto a = std::make_shared<UIKit::UIViewController<UIKit::UIView>>();
    a->SetTemplateName("PlainView");
    auto b = std::make_shared<UIKit::UIViewController<UIKit::UIView>>();
    b->SetTemplateName("PlainView");
    Root().PresentChildController(a, false, {});
    Root().PresentChildController(b, false, {});
    // The whole message is compared and counted over both presentations, so a second warning from
    // the second screen would fail the test.
    EXPECT_EQ(std::count(warnings_.begin(), warnings_.end(),
                         "UICanvas : Canvas has no wrap container; is \"UICrossDissolveContainerView\" in the view "
                         "repository? Presenting without one."),
              1);
    EXPECT_EQ(a->View()->Owner().Parent(), &canvas_->Owner());
    // Both views now sit directly in the canvas, so dismissing one must remove that view alone and
    // leave its sibling loaded.
    a->Dismiss(false);
    host_.Step();
    EXPECT_FALSE(a->IsViewLoaded());
    EXPECT_TRUE(b->IsViewLoaded());
    // The scene is cleared first and the context reset next, both while the local source is still
    // alive; it is destroyed when the test returns.
    host_.GetScene().Clear();
    UIKit::UIContext::Main().Reset();  // before the source goes
}

TEST_F(Canvases, AProvisionerGivesItsCanvasTheProfile) {
    const auto object = loader_.Parse(R"({
      "name": "Window", "rect": {},
      "components": [
        { "type": "Canvas" }, { "type": "CanvasScaler" },
        { "type": "UICanvasProvisioner", "uICanvasProfile": {
            "renderMode": "ScreenSpaceCamera", "pixelPerfect": true, "scaleMode": "ConstantPixelSize",
            "referenceResolution": [720, 1280], "screenMatchMode": "Shrink", "referencePixelsPerUnit": 50 } }
      ] })",
                                      "Window.json");
    // The clone takes its settings on being placed in the scene: the canvas and scaler are checked
    // without a frame in between. Every value in the profile is passed on to one of those two
    // components.
    Platform::GameObject& placed = host_.GetScene().AddRoot(object->Clone());
    const auto* canvas = placed.GetComponent<Platform::Canvas>();
    const auto* scaler = placed.GetComponent<Platform::CanvasScaler>();
    EXPECT_EQ(canvas->renderMode, Platform::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(canvas->pixelPerfect);
    EXPECT_EQ(scaler->scaleMode, Platform::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(720, 1280));
    EXPECT_EQ(scaler->screenMatchMode, Platform::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(scaler->referencePixelsPerUnit, 50.0F);

    // A profile given later is applied at once.
    auto profile = std::make_shared<UIKit::UICanvasProfile>();
    profile->referenceResolution = {1280, 720};
    placed.GetComponent<UIKit::UICanvasProvisioner>()->SetProfile(profile);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1280, 720));
    // The new profile names no render mode, so the default overlay replaces the camera mode set
    // before. A profile is applied whole and not merged with the previous one.
    EXPECT_EQ(canvas->renderMode, Platform::RenderMode::ScreenSpaceOverlay);
}

TEST_F(Canvases, AProfileWithAWrongFieldNamesIt) {
    // The exception is caught by hand because its text matters: it must name both the file and the
    // field, so that whoever wrote the template can find the mistake.
    try {
        loader_.Parse(R"({ "rect": {}, "components": [ { "type": "UICanvasProvisioner",
                           "uICanvasProfile": { "scaleMode": "Stretch" } } ] })",
                      "Broken.json");
        FAIL() << "a wrong scale mode loads";
    } catch (const Platform::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("scaleMode"), std::string::npos) << e.what();
    }
    // An object without any settings is valid and takes the defaults, here scaling with the screen
    // size.
    EXPECT_EQ(UIKit::UICanvasProfile::Parse(nlohmann::json::parse(R"({"type": "UICanvasProfile"})"))->scaleMode,
              Platform::ScaleMode::ScaleWithScreenSize);
}

}  // namespace
}  // namespace UIKitTests
