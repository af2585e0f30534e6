/*
 * Runs a demo page around a navigation stack and a modal dialog, with a running log of the
 * lifecycle calls their controllers receive. Setup has to store the services before Start, which
 * fills any gap in the UI context, builds host, stack and back handling, then pushes a second
 * screen. Buttons and the back key end up in the page's methods, which act on the stack or the
 * host and report in the status text. The controllers answer through one shared
 * PresentationJournal, whose page pointer is cleared when the page goes, so a late call from a
 * controller is dropped.
 */
#include "Velmora.Presentation/Gallery/PresentationPage.h"

#include <array>

#include <fmt/format.h>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Inject/Container.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UIContext.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewBundle.h"
#include "UIKit/UIViewController.h"

namespace Velmora::Presentation {

namespace {

constexpr std::string_view kRepository = "UI/Gallery/Presentation/PresentationViews";

// Pointers to string literals, so the whole table can be constexpr. The colour stays a hex string
// until ViewDidLoad parses it, and the icon is handed on as a sprite path.
struct ScreenText {
    const char* title;
    const char* body;
    const char* color;
    const char* icon;
};

// What each depth of the stack shows; deeper screens repeat the last with a number.
constexpr std::array<ScreenText, 5> kScreens{{
    {"Home", "The bottom of the stack. Push a screen to go deeper; the bottom screen is never popped.", "#5ce1ff",
     "UI/Gallery/Logo"},
    {"Music select", "Pushed with a slide from the right, while the screen below steps back and fades away.", "#ff6fae",
     "UI/Gallery/Note"},
    {"Difficulty", "Each screen sits in its own wrap container; the wrap is what moves, so screens know nothing of it.",
     "#ffd166", "UI/Gallery/Star"},
    {"Character", "Input stays blocked on the stack until the arriving screen has finished appearing.", "#7cf29a",
     "UI/Gallery/Ring"},
    {"Ready", "Pop to root unloads the screens in between at once, without telling them they disappear.", "#b08cff",
     "UI/Gallery/Check"},
}};

// Marks calls that came with an animation: "ViewWillAppear" becomes "ViewWillAppear(animated)"
// when the flag is set and stays bare otherwise.
std::string AppearCall(const char* call, bool animated) {
    return animated ? fmt::format("{}(animated)", call) : std::string(call);
}

}  // namespace

// Can be const although it changes the page: constness covers the pointer, not what it points to.
void PresentationJournal::Write(const std::string& who, const std::string& call) const {
    if (page != nullptr) {
        page->Write(who, call);
    }
}

// A screen of the stack: it names itself in the bar and pushes the next one from its button.
class PresentationScreenController : public UIKit::UIViewController<PresentationScreenView> {
public:
    // The depth counts from 0 at the root and is fixed for the controller's life. The bar title is
    // set here, while texts that need widgets wait for ViewDidLoad.
    PresentationScreenController(int depth, std::shared_ptr<PresentationJournal> journal)
        : depth_(depth), journal_(std::move(journal)) {
        // Clamped to the last entry, so depth 7 reads index 4 and reuses the body, colour and icon
        // of "Ready".
        const ScreenText& text = kScreens[static_cast<std::size_t>(std::min<int>(depth, kScreens.size() - 1))];
        // "Ready" counts as the first of the repeats, hence the + 2: depth 5 gives 5 - 5 + 2,
        // "Encore 2", and depth 6 gives "Encore 3".
        name_ = depth < static_cast<int>(kScreens.size()) ? std::string(text.title)
                                                          : fmt::format("Encore {}", depth - kScreens.size() + 2);
        NavigationItem().SetTitle(name_);
        RegisterAction("OnNext", [this] {
            // The button goes through the journal, not a page pointer of its own, so a press after
            // the page has gone does nothing.
            if (journal_->page != nullptr) {
                journal_->page->PushNext();
            }
        });
    }

    // Widgets are reachable from here on. Each one is optional: a field the template leaves null
    // is skipped and the rest are still filled.
    void ViewDidLoad() override {
        UIViewController::ViewDidLoad();
        const ScreenText& text = kScreens[static_cast<std::size_t>(std::min<int>(depth_, kScreens.size() - 1))];
        PresentationScreenView* view = ActualView();
        if (view->titleText != nullptr) view->titleText->SetText(name_);
        if (view->bodyText != nullptr) view->bodyText->SetText(text.body);
        // Shown counting from 1, so the root with depth 0 reads "SCREEN 1".
        if (view->stepText != nullptr) view->stepText->SetText(fmt::format("SCREEN {}", depth_ + 1));
        if (view->accent != nullptr) view->accent->SetColor(Platform::Color::FromHex(text.color));
        if (view->icon != nullptr) view->icon->SetSprite(text.icon);
        journal_->Write(name_, "ViewDidLoad");
    }
    void ViewWillAppear(bool animated) override {
        UIViewController::ViewWillAppear(animated);
        journal_->Write(name_, AppearCall("ViewWillAppear", animated));
    }
    void ViewDidAppear() override {
        UIViewController::ViewDidAppear();
        journal_->Write(name_, "ViewDidAppear");
    }
    void ViewWillDisappear(bool animated) override {
        UIViewController::ViewWillDisappear(animated);
        journal_->Write(name_, AppearCall("ViewWillDisappear", animated));
    }
    void ViewDidDisappear() override {
        UIViewController::ViewDidDisappear();
        journal_->Write(name_, "ViewDidDisappear");
    }
    // Logs before calling the base, the reverse of the other hooks, so the entry is written ahead
    // of the base class's own unloading.
    void ViewDidUnload() override {
        journal_->Write(name_, "ViewDidUnload");
        UIViewController::ViewDidUnload();
    }

private:
    int depth_;
    std::string name_;
    std::shared_ptr<PresentationJournal> journal_;
};

// The modal dialog: closed by its button or, as its view context allows, by the back key.
class PresentationDialogController : public UIKit::UIViewController<UIKit::UIView> {
public:
    // Uses the plain UIView because it fills in no widgets; the template is named here and its
    // close action dismisses with animation.
    explicit PresentationDialogController(std::shared_ptr<PresentationJournal> journal) : journal_(std::move(journal)) {
        SetTemplateName("PresentationDialog");
        RegisterAction("OnClose", [this] { Dismiss(true); });
    }

    void ViewDidLoad() override {
        UIViewController::ViewDidLoad();
        journal_->Write("Dialog", "ViewDidLoad");
    }
    void ViewWillAppear(bool animated) override {
        UIViewController::ViewWillAppear(animated);
        journal_->Write("Dialog", AppearCall("ViewWillAppear", animated));
    }
    void ViewDidAppear() override {
        UIViewController::ViewDidAppear();
        journal_->Write("Dialog", "ViewDidAppear");
    }
    void ViewWillDisappear(bool animated) override {
        UIViewController::ViewWillDisappear(animated);
        journal_->Write("Dialog", AppearCall("ViewWillDisappear", animated));
    }
    void ViewDidDisappear() override {
        UIViewController::ViewDidDisappear();
        journal_->Write("Dialog", "ViewDidDisappear");
    }
    void ViewDidUnload() override {
        journal_->Write("Dialog", "ViewDidUnload");
        UIViewController::ViewDidUnload();
    }

private:
    std::shared_ptr<PresentationJournal> journal_;
};

// The strings are the names the fields are registered under. They are separate from the C++
// identifiers, so renaming a member does not rename its field.
void PresentationScreenView::DescribeFields(Platform::FieldTable<PresentationScreenView>& table) {
    table.Field("titleText", &PresentationScreenView::titleText)
        .Field("bodyText", &PresentationScreenView::bodyText)
        .Field("stepText", &PresentationScreenView::stepText)
        .Field("accent", &PresentationScreenView::accent)
        .Field("icon", &PresentationScreenView::icon);
}

void PresentationPage::DescribeFields(Platform::FieldTable<PresentationPage>& table) {
    table.Field("navigationHost", &PresentationPage::navigationHost)
        .Field("status", &PresentationPage::status)
        .Field("depthText", &PresentationPage::depthText)
        .Field("logLines", &PresentationPage::logLines);
}

// The journal points back at the page from construction on, before Start hands it to the first
// controller.
PresentationPage::PresentationPage() : journal_(std::make_shared<PresentationJournal>()) {
    journal_->page = this;
}

// Covers a page that is destroyed without OnDestroy having run; after OnDestroy it merely clears
// the pointer again. Controllers share ownership of the journal and may still hold it.
PresentationPage::~PresentationPage() {
    journal_->page = nullptr;
}

// Keeps bare addresses and owns nothing, so all three services must outlive the page's use of
// them. Nothing is built until Start.
void PresentationPage::Setup(Platform::FrameLoop& loop, Platform::TemplateLoader& templates,
                             Platform::Keyboard& keyboard) {
    loop_ = &loop;
    templates_ = &templates;
    keyboard_ = &keyboard;
}

// Returning early leaves host_, navigation_ and back_ null, which is why the public actions test
// them before use.
void PresentationPage::Start() {
    if (loop_ == nullptr || navigationHost == nullptr) {
        Foundation::Log::Warning(
            "{} : the presentation page was not set up; is its scene's composition root "
            "\"GallerySceneInstaller\"?",
            Owner().Name());
        return;
    }
    UIKit::UIContext& context = UIKit::UIContext::Main();
    // A source or tween service already installed is left alone. The page creates one just where
    // the context has none, and a filled ownSource_ or ownTweens_ later tells OnDestroy what to
    // take out again.
    if (context.AssetSource() == nullptr) {
        ownSource_ = std::make_unique<UIKit::TemplateAssetSource>(*templates_);
        context.Install(*ownSource_);
    }
    if (context.Tweens() == nullptr) {
        ownTweens_ = std::make_unique<Platform::TweenService>(*loop_);
        context.Install(*ownTweens_);
    }
    UIKit::UIViewBundle::Main().AddRepository(kRepository);

    // The panel's view stays where the page's template put it; the stack goes inside it.
    host_ = std::make_shared<UIKit::UIViewController<>>();
    host_->SetTempleteView(navigationHost);
    navigation_ = std::make_shared<UIKit::UINavigationController>();
    navigation_->SetTemplateName("PresentationNavigationView");
    // Depth 0 makes this the "Home" screen at the root. navigation_ is assigned before this call,
    // so a lifecycle call logged meanwhile can already read the stack's size.
    navigation_->Init(std::make_shared<PresentationScreenController>(0, journal_));
    host_->PresentChildController(navigation_, false, {});
    // The two interfaces are private bases, so the conversions have to happen inside the class;
    // make_unique could not do them from a plain *this.
    UIKit::IApplicationExit& exit = *this;
    UIKit::ITapSoundPlayable& tap = *this;
    back_ = std::make_unique<UIKit::StackedContextController>(exit, tap, navigation_.get());

    actions_.Add("OnPush", [this] { PushNext(); })
        .Add("OnPop", [this] { Pop(); })
        .Add("OnPopToRoot", [this] { PopToRoot(); })
        .Add("OnPresent", [this] { PresentDialog(); });
    // Binding comes after the stack and back_ exist, so a button or key handled from here on finds
    // them in place.
    Subscriptions() += actions_.Bind(Owner());
    if (keyboard_ != nullptr) {
        Subscriptions() += keyboard_->BackPressed().Subscribe([this](const Foundation::Unit&) { Back(); });
    }
    // The page opens one screen deep, so the bar's back button and the log have something to show.
    PushNext();
}

// The order matters. The journal is cut off first, so calls made while the controllers go down no
// longer reach the page. back_ goes before navigation_ because it was given a bare pointer to it.
// The context then lets go of the page's own services while they are still alive; their
// unique_ptrs free them later, with the page's members.
void PresentationPage::OnDestroy() {
    journal_->page = nullptr;
    back_.reset();
    navigation_.reset();
    host_.reset();
    UIKit::UIContext& context = UIKit::UIContext::Main();
    if (ownTweens_) {
        context.Uninstall(*ownTweens_);
    }
    if (ownSource_) {
        context.Uninstall(*ownSource_);
    }
}

// Newest entry first, with no more entries kept than there are text lines. With three lines
// showing A, B, C, a new D gives D, A, B and C is dropped. Null slots are skipped, and lines
// without an entry yet are blanked.
void PresentationPage::Write(const std::string& who, const std::string& call) {
    lines_.insert(lines_.begin(), fmt::format("{}  {}", who, call));
    if (lines_.size() > logLines.size()) {
        lines_.resize(logLines.size());
    }
    for (std::size_t i = 0; i < logLines.size(); ++i) {
        if (logLines[i] != nullptr) {
            logLines[i]->SetText(i < lines_.size() ? lines_[i] : std::string());
        }
    }
    // Refreshed with each logged call, so the count is read again as pushes and pops progress.
    ShowDepth();
}

// Does nothing until Start has created the stack. One controller reads "1 screen on the stack",
// two read "2 screens on the stack".
void PresentationPage::ShowDepth() {
    if (depthText != nullptr && navigation_) {
        const std::size_t depth = navigation_->ViewControllers().size();
        depthText->SetText(fmt::format("{} {} on the stack", depth, depth == 1 ? "screen" : "screens"));
    }
}

void PresentationPage::Say(std::string message) {
    if (status != nullptr) {
        status->SetText(std::move(message));
    }
}

void PresentationPage::PushNext() {
    if (!navigation_) {
        return;
    }
    // The size before the push is the new screen's depth: with one screen present it is 1, which
    // picks "Music select". Popping frees the number for the next push.
    const auto depth = static_cast<int>(navigation_->ViewControllers().size());
    navigation_->Push(std::make_shared<PresentationScreenController>(depth, journal_), true);
    Say("Pushed, animated");
}

void PresentationPage::Pop() {
    if (!navigation_) {
        return;
    }
    // The root is never popped, so at least two screens are needed.
    if (navigation_->ViewControllers().size() < 2) {
        Say("The bottom screen stays: nothing to pop");
        return;
    }
    navigation_->Pop(true);
    Say("Popped, animated");
}

void PresentationPage::PopToRoot() {
    // The size test also guarantees that front() below has an element to return.
    if (!navigation_ || navigation_->ViewControllers().size() < 2) {
        Say("Already at the root");
        return;
    }
    navigation_->PopToViewController(navigation_->ViewControllers().front(), true);
    Say("Popped to the root, animated");
}

void PresentationPage::PresentDialog() {
    if (!host_) {
        return;
    }
    // Presented from the host, not from the navigation stack, so the dialog does not add to the
    // depth shown.
    host_->PresentModally(std::make_shared<PresentationDialogController>(journal_), true);
    Say("Presented modally, animated");
}

void PresentationPage::Back() {
    if (back_) {
        back_->Backward();
    }
}

// Reached through IApplicationExit, which back_ was given in Start. It reports in the status text
// and quits nothing.
void PresentationPage::Exit() {
    Say("Back key at the bottom: a menu scene would ask to quit");
}

// Must run before the page's Start, which otherwise warns and builds nothing. It asks the scene's
// root objects for the component and sets up each page it finds there.
void InstallPresentationPage(Platform::SceneContext& context) {
    auto loop = context.container.Resolve<Platform::FrameLoop>();
    auto templates = context.container.Resolve<Platform::TemplateLoader>();
    auto keyboard = context.container.Resolve<Platform::Keyboard>();
    for (Platform::GameObject* root : context.scene.RootObjects()) {
        if (auto* page = root->GetComponent<PresentationPage>()) {
            page->Setup(*loop, *templates, *keyboard);
        }
    }
}

// Registers the component types; the screen and dialog controllers are created directly in code
// and need no entry.
void RegisterPresentationPageTypes(Platform::TypeRegistry& registry) {
    registry.Register<PresentationScreenView>();
    registry.Register<PresentationPage>();
}

}  // namespace Velmora::Presentation
