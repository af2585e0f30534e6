/*
 * Lets UIKit tests play transitions frame by frame and compare the calls they cause. UIKitTest
 * installs the template source and the tween service in the shared UIContext and then builds the
 * canvas whose controller Root() returns. Controllers from Make() write into the fixture's
 * journal, which TakeJournal() hands over and empties, so a test can check one phase at a time.
 * Tests move time on with host_.Step(), and ScriptedAnimator counts frames and runs completions
 * from its Update(). The destructor clears the scene and then the shared settings, so that the
 * next test starts afresh.
 */
#pragma once

// A headless scene with the fixture view templates installed, a tween service for the views'
// transitions, a root canvas, controllers that write their lifecycle calls into a journal, and
// the engine log's warnings collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Testing/UiBuilder.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/IUIViewAnimator.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "UIKit/UIViewController.h"

namespace UIKitTests {

// A view type of the game's kind, for typed controllers.
class TitleView : public Platform::Reflected<TitleView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "TitleView";
};

// Plays each trigger it knows for `frames` frames, then completes it; warns about the rest.
class ScriptedAnimator : public Platform::Reflected<ScriptedAnimator, Platform::Component>,
                         public UIKit::IUIViewAnimator {
public:
    static constexpr std::string_view TypeName = "ScriptedAnimator";
    // Exposes the two settings by name. The list of running animations is left out, as it is state
    // and not configuration.
    static void DescribeFields(Platform::FieldTable<ScriptedAnimator>& table) {
        table.Field("triggers", &ScriptedAnimator::triggers).Field("frames", &ScriptedAnimator::frames);
    }

    // An unknown trigger completes inside this call, so a transition without an animation does not
    // hang. A known one completes later, from Update(). Entries are independent: the same trigger
    // started twice is played and completed twice.
    void Animate(std::string_view trigger, std::function<void()> completion) override {
        if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end()) {
            Foundation::Log::Warning("There is no trigger in the animator.");
            if (completion) {
                completion();
            }
            return;
        }
        playing.push_back({std::string(trigger), frames, std::move(completion)});
    }

    std::vector<std::string> triggers;
    // With 3, the completion runs in the third Update() after Animate(), as left goes from 3 to 2,
    // 1 and 0. A value of 0 or less completes in the first.
    int frames = 3;

    struct Playing {
        std::string trigger;
        int left;
        std::function<void()> completion;
    };
    std::vector<Playing> playing;

protected:
    void Update() override {
        // The list is moved out before the loop because a completion may call Animate() and add to
        // it, which would invalidate the iteration. What is added that way starts counting in the
        // next Update(); unfinished entries go back with their remaining frames.
        auto due = std::move(playing);
        playing.clear();
        for (auto& p : due) {
            if (--p.left > 0) {
                playing.push_back(std::move(p));
            } else if (p.completion) {
                p.completion();
            }
        }
    }
};

using Journal = std::vector<std::string>;

// Writes "<name>.<call>" for every lifecycle call it hears.
class RecordingController : public UIKit::UIViewController<UIKit::UIView> {
public:
    RecordingController(std::string name, Journal& journal, std::string templateName = "PlainView")
        : name_(std::move(name)), journal_(journal) {
        SetTemplateName(std::move(templateName));
    }

    void ViewDidLoad() override { Note("DidLoad"); }
    // The suffix puts the flag into the entry, so comparing journals checks it too:
    // "A.WillAppear(animated)" does not equal "A.WillAppear".
    void ViewWillAppear(bool animated) override { Note(animated ? "WillAppear(animated)" : "WillAppear"); }
    void ViewDidAppear() override { Note("DidAppear"); }
    void ViewWillDisappear(bool animated) override { Note(animated ? "WillDisappear(animated)" : "WillDisappear"); }
    void ViewDidDisappear() override { Note("DidDisappear"); }
    // The one override here that also calls its base. The note is written first, so it stands
    // before anything the base call may cause.
    void ViewDidUnload() override {
        Note("DidUnload");
        UIViewController::ViewDidUnload();
    }

    const std::string& Name() const { return name_; }

private:
    void Note(const char* call) { journal_.push_back(name_ + "." + call); }

    std::string name_;
    // Held by reference, so the journal must outlive the controller. A test's local controllers
    // end before the fixture does.
    Journal& journal_;
};

class UIKitTest : public ::testing::Test {
protected:
    // Needs the environment variable read here to be set to the folder that holds UIKit/fixtures.
    static std::filesystem::path FixtureRoot() {
        return std::filesystem::path(std::getenv("VELMORA_TEST_DATA")) / "UIKit" / "fixtures";
    }

    // Built once, on first use, and then shared by the loaders of all tests.
    static Platform::TypeRegistry& Registry() {
        static Platform::TypeRegistry registry = [] {
            Platform::TypeRegistry r;
            Platform::RegisterSceneTypes(r);
            Platform::RegisterRenderTypes(r);
            Platform::RegisterUITypes(r);
            UIKit::RegisterUIKitTypes(r);
            r.Register<TitleView>();
            r.Register<ScriptedAnimator>();
            return r;
        }();
        return registry;
    }

    UIKitTest()
        : host_({640, 360}, FixtureRoot()),
          tweens_(host_.Loop()),
          loader_(Platform::ResourceFolder(FixtureRoot()), Registry()),
          source_(loader_),
          logSubscription_(Foundation::Log::MessageReceived().Subscribe([this](const Foundation::LogMessage& m) {
              if (m.type == Foundation::LogType::Warning) {
                  warnings_.push_back(m.text);
              }
          })) {
        UIKit::UIContext::Main().Install(source_);
        UIKit::UIContext::Main().Install(tweens_);
        auto& canvasObject = Platform::UiBuilder::AddCanvas(host_.GetScene(), "Canvas");
        canvas_ = &canvasObject.AddComponent<UIKit::UICanvas>();
    }

    ~UIKitTest() override {
        // Cleared first, while the source, the tweens and the journal still exist, because
        // destroying views makes lifecycle calls.
        host_.GetScene().Clear();
        UIKit::UIContext::Main().Reset();
        UIKit::UIViewController<>::SetDefualtModalWindow("");
    }

    std::shared_ptr<RecordingController> Make(std::string name, std::string templateName = "PlainView") {
        return std::make_shared<RecordingController>(std::move(name), journal_, std::move(templateName));
    }

    // The calls noted since the last look, and a fresh page.
    Journal TakeJournal() {
        Journal taken = std::move(journal_);
        journal_.clear();
        return taken;
    }

    // Compares the whole text, not a part of it. Warnings are kept until the test ends, so this
    // tells neither when one came nor how often.
    bool Warned(std::string_view text) const {
        return std::any_of(warnings_.begin(), warnings_.end(), [text](const std::string& w) { return w == text; });
    }

    // Looked up on each call, so it follows a change of the root controller.
    UIKit::UIViewController<>& Root() { return *canvas_->RootViewController(); }

    // Members are built in this order, whatever the constructor's list says: tweens_ needs the
    // host's loop, and source_ needs loader_.
    Platform::HeadlessHost host_;
    Platform::TweenService tweens_;
    Platform::TemplateLoader loader_;
    UIKit::TemplateAssetSource source_;
    Journal journal_;
    std::vector<std::string> warnings_;
    UIKit::UICanvas* canvas_ = nullptr;
    // Stays last: its callback writes to warnings_, which must be built before it and destroyed
    // after it.
    Foundation::Subscription logSubscription_;
};

}  // namespace UIKitTests
