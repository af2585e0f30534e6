/*
 * Brings up the UI stack without a window, shows a screen for some frames and lets a test read
 * pixels or count modal windows. The constructor registers component types and installs this
 * object's services in process-wide contexts; the destructor takes the screen down and then resets
 * those contexts. Because they are shared, keep one ScreenHost alive at a time. Call AddRepository
 * before Show when the screen takes its views from the bundle.
 */
#pragma once

// A headless 1280 x 720 screen that hosts one view controller the way a menu scene does: a
// root canvas scaled from 1280 x 720, the UI context's asset source and tweens, the game's
// texts in a chosen language, and the view repositories the screen names.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "UIKit/UIModalItemHostingWindow.h"
#include "UIKit/UIViewBundle.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"

namespace Velmora::Testing {

class ScreenHost {
public:
    explicit ScreenHost(Platform::PixelSize size = {1280, 720}, const std::string& language = "English")
        : host(size), source_(host.GetEngine().Templates()), tweens_(host.Loop()) {
        // The template below names its components by type, so the types are registered before it
        // is turned into objects.
        Platform::TypeRegistry& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterUITypes(types);
        Platform::RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        // The context is shared by the process while source_ and tweens_ belong to this object,
        // which is why the destructor resets it before they go.
        UIKit::UIContext::Main().Install(source_);
        UIKit::UIContext::Main().Install(tweens_);
        host.GetEngine().Localization().SetLanguage(language);
        Presentation::LocalizeHelper::Install(host.GetEngine().Localization());
        // The Host child is anchored from corner to corner with no size of its own, so it fills
        // the canvas.
        Platform::GameObject& root = host.GetScene().AddRoot(host.GetEngine().Templates().Parse(R"({
            "name": "Screen", "rect": {"sizeDelta": [1280, 720]},
            "components": [{"type": "Canvas"},
                           {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1280, 720], "screenMatchMode": "Expand"},
                           {"type": "UICanvas"}],
            "children": [{"name": "Host", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "UIView"}]}]})",
                                                                                                "ScreenHost"));
        hostView_ = root.Find("Host")->GetComponent<UIKit::UIView>();
    }
    ~ScreenHost() {
        // The controllers go first and one more frame runs while the context and texts are still
        // installed; only then are the shared parts reset, so the next test starts without them.
        parent_.reset();
        host.Step();
        UIKit::UIViewBundle::ResetMain();
        UIKit::UIContext::Main().Reset();
        Presentation::LocalizeHelper::Reset();
    }
    // A copy would reset the shared contexts a second time when it was destroyed.
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    void AddRepository(std::string_view path) { UIKit::UIViewBundle::Main().AddRepository(path); }

    // The screen is shown at once, as the home's stack shows its top screen, in place of the
    // one shown before.
    void Show(std::shared_ptr<UIKit::UIViewController<>> screen, int frames = 3) {
        // The parent is made on the first call and kept, so later screens are presented in the
        // same host view.
        if (!parent_) {
            parent_ = std::make_shared<UIKit::UIViewController<>>();
            parent_->SetTempleteView(hostView_);
        }
        // Takes its own copy of the list, since dismissing a child changes the parent's children
        // during the loop.
        const auto shown = parent_->ChildViewControllers();
        for (const auto& child : shown) parent_->DismissChildController(child, false, {});
        // One frame between the two, so the old screen's dismissal is processed before the new
        // screen comes in.
        host.Step();
        parent_->PresentChildController(std::move(screen), false, {});
        host.Step(frames);
    }

    // Walks the list of canvases of the whole process, hence static, and tells modal windows apart
    // by their dynamic type.
    static std::size_t ModalWindows() {
        std::size_t count = 0;
        for (UIKit::UICanvas* canvas : UIKit::UICanvas::Canvases()) {
            count += dynamic_cast<UIKit::UIModalItemHostingWindow*>(canvas) != nullptr ? 1 : 0;
        }
        return count;
    }

    // The colour at a pixel as 0xRRGGBBAA.
    std::uint32_t PixelAt(int x, int y) const { return host.PixelAt(x, y); }

    // Declared above the private members because source_ and tweens_ are built from its engine and
    // loop; it is also destroyed after them.
    Platform::HeadlessHost host;

private:
    UIKit::TemplateAssetSource source_;
    Platform::TweenService tweens_;
    UIKit::UIView* hostView_ = nullptr;
    std::shared_ptr<UIKit::UIViewController<>> parent_;
};

}  // namespace Velmora::Testing
