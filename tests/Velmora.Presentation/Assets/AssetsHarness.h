/*
 * Gives the asset tests a common fixture: a headless host, a template loader, a frame scheduler
 * and an asset manager that read from one resource root. The constructor wires them together, then
 * installs the manager in the UI context that is shared across the process. The destructor takes
 * that down again, so the next test does not meet an installed source or a main sprite bundle of
 * this one. Log warnings are gathered by a subscription for as long as the fixture lives, and
 * tests check them by a part of their text.
 */
#pragma once

// A headless host over the fixture pictures with the game's asset manager installed as the
// UI context's asset source and registered as the sprite cache, and the log's warnings kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/Timing/FrameScheduler.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Assets/AssetTypes.h"
#include "Velmora.Presentation/Assets/UISpriteBundle.h"

namespace AssetsTests {

inline std::filesystem::path FixtureRoot() {
    // VELMORA_TEST_DATA must be set, since getenv gives null otherwise and a path cannot be made
    // from null.
    return std::filesystem::path(std::getenv("VELMORA_TEST_DATA")) / "Velmora.Presentation" / "Assets" / "fixtures";
}

inline Platform::TypeRegistry& Registry() {
    // Filled on the first call and shared by the later tests of the run, unlike the host and the
    // manager, which are built anew for each test.
    static Platform::TypeRegistry registry = [] {
        Platform::TypeRegistry r;
        Platform::RegisterSceneTypes(r);
        Platform::RegisterRenderTypes(r);
        Platform::RegisterUITypes(r);
        Platform::RegisterAnimationTypes(r);
        UIKit::RegisterUIKitTypes(r);
        Velmora::Presentation::RegisterAssetTypes(r);
        return r;
    }();
    return registry;
}

// "Pictures/p01" … "Pictures/p13".
inline std::string Picture(int number) {
    return fmt::format("Pictures/p{:02}", number);
}

class AssetsTest : public ::testing::Test {
public:
    // Over the fixtures, or over another resource folder (the shipped one).
    explicit AssetsTest(const std::filesystem::path& root = FixtureRoot())
        : host_({320, 180}, root),
          loader_(Platform::ResourceFolder(root), Registry()),
          scheduler_(host_.Loop()),
          resources_(loader_, scheduler_),
          assets_(resources_, loader_, host_.Renderer().Pictures()),
          logSubscription_(Foundation::Log::MessageReceived().Subscribe([this](const Foundation::LogMessage& m) {
              if (m.type == Foundation::LogType::Warning) {
                  warnings_.push_back(m.text);
              }
          })) {
        assets_.Initialize();
        UIKit::UIContext::Main().Install(assets_);
        canvas_ = &Platform::UiBuilder::AddCanvas(host_.GetScene(), "Canvas");
    }

    ~AssetsTest() override {
        // The scene goes first, while the manager is still there for the loaders on its objects to
        // release their pictures to.
        host_.GetScene().Clear();
        assets_.Dispose();
        UIKit::UIContext::Main().Reset();
        Velmora::Presentation::UISpriteBundle::ResetMain();
    }

protected:
    bool Warned(std::string_view text) const {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [text](const std::string& w) { return w.find(text) != std::string::npos; });
    }

    // Gives -1 for a path that is not cached, which keeps it apart from a cached sprite that is
    // held zero times. GetSprite is reached only for a path already in the cache.
    int Count(std::string_view path) {
        return assets_.IsCached(path) ? assets_.RetainCount(assets_.GetSprite(path)) : -1;
    }

    // The order of these members matters: the scheduler is built from the host, the resources from
    // loader and scheduler, and the manager from the resources.
    Platform::HeadlessHost host_;
    Platform::TemplateLoader loader_;
    Platform::FrameScheduler scheduler_;
    Platform::Resources resources_;
    Velmora::Presentation::AssetManager assets_;
    Platform::GameObject* canvas_ = nullptr;
    std::vector<std::string> warnings_;
    // Declared last and so destroyed first: its callback writes to warnings_, which must still
    // exist while messages can arrive.
    Foundation::Subscription logSubscription_;
};

}  // namespace AssetsTests
