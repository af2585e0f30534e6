/*
 * Builds a fresh host, template loader, asset source and root canvas for each test, while the type
 * registry is built once and shared. Screen and UIContext are process-wide, so the constructor
 * sets them up for this test and the destructor resets the context. Tests move time and input
 * forward through host_, then check the outcome with ModalWindows, Warned and NearColor.
 */
#pragma once

// A headless 1280x720 scene over the game's own resources: the system views (alert, wrap
// container, modal window, busy indicator) as the game ships them, a root canvas scaled like
// the game's over a white backdrop, and the engine log's warnings collected.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Core/Screen.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "UIKit/UIModalItemHostingWindow.h"

namespace UIKitTests {

class SystemViewsTest : public ::testing::Test {
protected:
    static Platform::TypeRegistry& Registry() {
        // A function-local static: the registrations run on first use and later tests reuse the
        // result.
        static Platform::TypeRegistry registry = [] {
            Platform::TypeRegistry r;
            Platform::RegisterSceneTypes(r);
            Platform::RegisterRenderTypes(r);
            Platform::RegisterUITypes(r);
            Platform::RegisterAnimationTypes(r);
            UIKit::RegisterUIKitTypes(r);
            return r;
        }();
        return registry;
    }

    SystemViewsTest()
        : host_({1280, 720}, Platform::ResourceFolder::DefaultRoot()),
          loader_(Platform::ResourceFolder(Platform::ResourceFolder::DefaultRoot()), Registry()),
          source_(loader_),
          logSubscription_(Foundation::Log::MessageReceived().Subscribe([this](const Foundation::LogMessage& m) {
              // Messages of other types are dropped, so Warned cannot find an error or a plain log
              // line.
              if (m.type == Foundation::LogType::Warning) {
                  warnings_.push_back(m.text);
              }
          })) {
        Platform::Screen::Main().SetSize(1280, 720);
        UIKit::UIContext::Main().Install(source_);
        auto& canvasObject = Platform::UiBuilder::AddCanvas(host_.GetScene(), "Canvas", 0, 1280, 720);
        Platform::UiBuilder::AddBox(canvasObject, "Backdrop", 0, 0, 1280, 720, Platform::Color::White());
        canvas_ = &canvasObject.AddComponent<UIKit::UICanvas>();
    }

    ~SystemViewsTest() override {
        // This body runs before the members are destroyed, so the scene's objects go while loader_
        // and source_ still exist, and the context is reset before source_ goes.
        host_.GetScene().Clear();
        UIKit::UIContext::Main().Reset();
    }

    bool Warned(std::string_view text) const {
        // The whole text must match; part of a message is not enough.
        return std::any_of(warnings_.begin(), warnings_.end(), [text](const std::string& w) { return w == text; });
    }

    static std::vector<UIKit::UIModalItemHostingWindow*> ModalWindows() {
        std::vector<UIKit::UIModalItemHostingWindow*> windows;
        for (UIKit::UICanvas* canvas : UIKit::UICanvas::Canvases()) {
            // A dismissed window can stay in the canvas list until its destruction is carried out,
            // so those waiting for it are not counted as open.
            if (auto* window = dynamic_cast<UIKit::UIModalItemHostingWindow*>(canvas);
                window != nullptr && !window->Owner().IsDestroyPending()) {
                windows.push_back(window);
            }
        }
        return windows;
    }

    // Dereferences without a check, so do not call it after a test has cleared the scene.
    UIKit::UIViewController<>& Root() { return *canvas_->RootViewController(); }

    Platform::HeadlessHost host_;
    // Must stay ahead of source_, which is constructed from it; members are initialised in the
    // order they are declared.
    Platform::TemplateLoader loader_;
    UIKit::TemplateAssetSource source_;
    std::vector<std::string> warnings_;
    UIKit::UICanvas* canvas_ = nullptr;
    // Declared last and so destroyed first, while warnings_, which its callback fills, still
    // exists.
    Foundation::Subscription logSubscription_;
};

// The colour channels of two 0xRRGGBBAA pixels within `tolerance` of each other.
inline ::testing::AssertionResult NearColor(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    // Shift 0, the alpha channel, is not compared. With tolerance 6, a red of 0x4A passes against
    // 0x45 (difference 5) and 0x4C fails (difference 7).
    for (int shift : {24, 16, 8}) {
        const int a = static_cast<int>((actual >> shift) & 0xFFU);
        const int e = static_cast<int>((expected >> shift) & 0xFFU);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << fmt::format("{:08X} is not near {:08X}", actual, expected);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace UIKitTests
