#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/UI/ActionMap.h"
#include "UIKit/StackedContextController.h"
#include "UIKit/UIView.h"

namespace Platform {
class FrameLoop;
class Image;
class Keyboard;
struct SceneContext;
class TemplateLoader;
class Text;
class TweenService;
class TypeRegistry;
}  // namespace Platform

namespace UIKit {
class TemplateAssetSource;
class UINavigationController;
template <class V>
class UIViewController;
}  // namespace UIKit

namespace Velmora::Presentation {

// One screen of the page's navigation stack ("UI/Gallery/Presentation/PresentationScreenView").
class PresentationScreenView : public Platform::Reflected<PresentationScreenView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "PresentationScreenView";
    static void DescribeFields(Platform::FieldTable<PresentationScreenView>& table);

    Platform::Text* titleText = nullptr;
    Platform::Text* bodyText = nullptr;
    Platform::Text* stepText = nullptr;
    Platform::Image* accent = nullptr;
    Platform::Image* icon = nullptr;
};

// Where the page's controllers write their lifecycle calls; it outlives the page, so a screen
// that ends after it (its scene going down) writes into nothing.
struct PresentationJournal {
    class PresentationPage* page = nullptr;
    void Write(const std::string& who, const std::string& call) const;
};

// The gallery's "animated presentation" page ("UI/Gallery/Presentation/PresentationPage"): a
// navigation stack whose screens are pushed and popped with tweened slides, a modal dialog
// presented and dismissed in a window of its own, the lifecycle calls of both as they happen,
// and the back key going through the menu scenes' StackedContextController (the dialog first,
// then the stack, then what quitting would do).
class PresentationPage : public Platform::Reflected<PresentationPage, Platform::Component>,
                         private UIKit::IApplicationExit,
                         private UIKit::ITapSoundPlayable {
public:
    static constexpr std::string_view TypeName = "PresentationPage";
    static void DescribeFields(Platform::FieldTable<PresentationPage>& table);

    PresentationPage();
    ~PresentationPage() override;

    // From the scene's composition root, before the first frame. What the UI context lacks
    // (an asset source, a tween service) the page brings for as long as it lives.
    void Setup(Platform::FrameLoop& loop, Platform::TemplateLoader& templates, Platform::Keyboard& keyboard);

    void Write(const std::string& who, const std::string& call);
    void PushNext();
    void Pop();
    void PopToRoot();
    void PresentDialog();
    void Back();

    // The screen of the page's stack; its view's object hosts the navigation controller.
    UIKit::UIView* navigationHost = nullptr;
    Platform::Text* status = nullptr;
    Platform::Text* depthText = nullptr;
    std::vector<Platform::Text*> logLines;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Exit() override;
    void PlayTap() override {}
    void Say(std::string message);
    void ShowDepth();

    Platform::FrameLoop* loop_ = nullptr;
    Platform::TemplateLoader* templates_ = nullptr;
    Platform::Keyboard* keyboard_ = nullptr;
    std::unique_ptr<UIKit::TemplateAssetSource> ownSource_;
    std::unique_ptr<Platform::TweenService> ownTweens_;
    std::shared_ptr<PresentationJournal> journal_;
    std::shared_ptr<UIKit::UIViewController<void>> host_;
    std::shared_ptr<UIKit::UINavigationController> navigation_;
    std::unique_ptr<UIKit::StackedContextController> back_;
    std::vector<std::string> lines_;
    Platform::ActionMap actions_;
};

void RegisterPresentationPageTypes(Platform::TypeRegistry& registry);
// The page scene's composition root: the page gets the engine's loop, templates and keyboard.
void InstallPresentationPage(Platform::SceneContext& context);

}  // namespace Velmora::Presentation
