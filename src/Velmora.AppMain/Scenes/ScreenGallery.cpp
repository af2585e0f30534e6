#include "Velmora.AppMain/Scenes/ScreenGallery.h"

#include <unistd.h>

#include <filesystem>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/Alert/UIAlertController.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Data/Repositories/PreferenceRepository.h"
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Audio/SoundManager.h"
#include "Velmora.Presentation/Audio/SystemCueSheets.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::AppMain {

namespace P = Velmora::Presentation;

// Where the page's status line is; the page may go before the scene's scope does.
struct GalleryStatus {
    // Not owned: InstallScreenGalleryPage sets it and OnDestroy nulls it, after which Say does
    // nothing. A wire frame still held by the scope can therefore be called without reaching a
    // dead page.
    ScreenGalleryPage* page = nullptr;
    void Say(std::string message) const {
        if (page != nullptr) page->Say(std::move(message));
    }
};

namespace {

// The home's and the application's navigation as the page shows it: each call says what the
// game would do; the language question is the real alert.
class GalleryWireFrame final : public P::IHomeSceneWireFrame, public P::IApplicationiWireFrame {
public:
    explicit GalleryWireFrame(std::shared_ptr<GalleryStatus> status) : status_(std::move(status)) {}

    void TransiteToPlay() override { status_->Say("The home would start the play"); }
    void ShowRoot() override { status_->Say("The home would show its root screen"); }
    void ShowCharacterSelect() override { status_->Say("The home would push the character select"); }
    void Back() override { status_->Say("Back: the home would pop this screen"); }
    void BackToRoot() override { status_->Say("The home would pop to its root"); }
    void ShowPreferences() override { status_->Say("The home would push the preferences"); }
    void ShowMusicStageAchievement() override { status_->Say("The home would push the record book"); }
    void ShowTutorial() override { status_->Say("The home would show the tutorial"); }
    void ShowLicense() override { status_->Say("The home would show the licences"); }
    void ShowTermsOfUse() override { status_->Say("The home would show the terms of use"); }
    void ShowReleaseNote() override { status_->Say("The home would show the release notes"); }
    void ShowLanguageChangeAlert(std::function<void()> onOK) override {
        auto alert =
            UIKit::UIAlertController::WithTitleAndMessage(P::LocalizeHelper::Get("settings_change_language_title"),
                                                          P::LocalizeHelper::Get("settings_change_language_body"));
        // The handler copies the shared status rather than capturing `this`, so it does not depend
        // on the wire frame while the alert is up.
        alert->AddAction({P::LocalizeHelper::Get("common_cancel"), UIKit::UIAlertActionStyle::Cancel,
                          [status = status_](const UIKit::UIAlertAction&) { status->Say("Language unchanged"); }});
        alert->AddAction({P::LocalizeHelper::Get("common_ok"), UIKit::UIAlertActionStyle::Default,
                          [onOK = std::move(onOK)](const UIKit::UIAlertAction&) { onOK(); }});
        alert->Present();
    }

    void Restart() override { status_->Say("The language is stored: the game would restart now"); }
    void TransiteToTitle() override { status_->Say("The game would go back to the title"); }
    // Here, in the two calls that follow and in ShowAttention the callback is dropped and never
    // runs, so a screen that waits for it gets no further in the gallery.
    void ShowSystemAlert(const std::string& title, const std::string&, std::function<void()>, bool) override {
        status_->Say("Alert: " + title);
    }
    void ShowSystemAlertConfirm(const std::string& title, const std::string&, std::function<void()>) override {
        status_->Say("Alert: " + title);
    }
    void ShowStackTrace(const std::string& title, const std::string&, std::function<void()>) override {
        status_->Say("Alert: " + title);
    }
    void ShowAttention(std::function<void()>) override { status_->Say("The game would show the notice"); }
    void Exit() override { status_->Say("The game would ask to quit"); }
    void LaunchQuillmoor() override { status_->Say("The sister game would open"); }

private:
    std::shared_ptr<GalleryStatus> status_;
};

}  // namespace

// The names under which a template fills the two pointers. Either may stay null, which Say and
// Show check for.
void ScreenGalleryPage::DescribeFields(Platform::FieldTable<ScreenGalleryPage>& table) {
    table.Field("host", &ScreenGalleryPage::host).Field("status", &ScreenGalleryPage::status);
}

// Constructor and destructor are defined here because the header only declares TemplateAssetSource
// and TweenService, and the unique_ptr members need the full types to delete them.
ScreenGalleryPage::ScreenGalleryPage() = default;
// Covers a page that goes without OnDestroy having run; after OnDestroy the path is empty and the
// call does nothing.
ScreenGalleryPage::~ScreenGalleryPage() {
    RemoveScratch();
}

void ScreenGalleryPage::RemoveScratch() {
    if (scratch_.empty()) return;
    // With an error code, a failed removal is ignored instead of thrown, which matters because the
    // destructor comes through here. The path is cleared either way, so there is no second try.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
    scratch_.clear();
}

void ScreenGalleryPage::Say(std::string message) {
    if (status == nullptr) return;
    status->SetText(std::move(message));
    // A box that starts inactive appears with the first message; nothing here hides it again.
    if (Platform::GameObject* box = status->Owner().Parent()) box->SetActive(true);
}

void ScreenGalleryPage::Show(std::shared_ptr<UIKit::UIViewController<>> screen) {
    if (host == nullptr) {
        Foundation::Log::Warning("{} : the screen page has no host view; is \"host\" set in its template?",
                                 Owner().Name());
        return;
    }
    // The host view gets a bare controller of its own, so that the screen can be presented as its
    // child. The member keeps that controller alive, and another Show replaces it.
    hostController_ = std::make_shared<UIKit::UIViewController<>>();
    hostController_->SetTempleteView(host);
    hostController_->PresentChildController(screen, false, {});
}

void ScreenGalleryPage::ListenTo(Platform::Keyboard& keyboard) {
    // The casts have to be made here: both bases are private, so make_unique could not convert the
    // page by itself. back_ is set before the subscription below, whose handler uses it unchecked.
    back_ = std::make_unique<UIKit::StackedContextController>(static_cast<UIKit::IApplicationExit&>(*this),
                                                              static_cast<UIKit::ITapSoundPlayable&>(*this));
    Subscriptions() += keyboard.BackPressed().Subscribe([this](const Foundation::Unit&) { back_->Backward(); });
}

void ScreenGalleryPage::PlayTap() {
    // Null until InstallScreenGalleryPage has run, hence the check here and in Update.
    if (sound) sound->PlayTap();
}

void ScreenGalleryPage::Update() {
    if (audio) audio->Update();
    if (sound) sound->Update();
}

void ScreenGalleryPage::OnDestroy() {
    // The order matters: the status link is cut first, so late calls on the wire frame say
    // nothing, and the host controller is let go while the tweens and the asset source are still
    // installed.
    if (status_) status_->page = nullptr;
    hostController_.reset();
    UIKit::UIContext& context = UIKit::UIContext::Main();
    // Each own pointer or flag is set only if the install found that place empty, so services that
    // were there before the page stay.
    if (ownTweens_) context.Uninstall(*ownTweens_);
    if (ownSource_) context.Uninstall(*ownSource_);
    if (ownTexts_) P::LocalizeHelper::Reset();
    RemoveScratch();
}

// Looks at the root objects themselves and not at their children, so the page has to sit on a
// root. Null when there is none.
ScreenGalleryPage* FindScreenGalleryPage(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (auto* page = root->GetComponent<ScreenGalleryPage>()) return page;
    }
    return nullptr;
}

void InstallScreenGalleryPage(Platform::SceneContext& context, ScreenGalleryPage& page) {
    Platform::Container& scope = context.container;
    auto templates = scope.Resolve<Platform::TemplateLoader>();
    auto loop = scope.Resolve<Platform::FrameLoop>();
    UIKit::UIContext& ui = UIKit::UIContext::Main();
    // An asset source or tween service already in the context is kept. What the page adds it also
    // owns, which is how OnDestroy knows what to take back.
    if (ui.AssetSource() == nullptr) {
        page.ownSource_ = std::make_unique<UIKit::TemplateAssetSource>(*templates);
        ui.Install(*page.ownSource_);
    }
    if (ui.Tweens() == nullptr) {
        page.ownTweens_ = std::make_unique<Platform::TweenService>(*loop);
        ui.Install(*page.ownTweens_);
    }
    auto texts = scope.Resolve<Platform::LocalizationTable>();
    if (P::LocalizeHelper::Table() == nullptr) {
        // A table that already has a language keeps it.
        if (texts->Language().empty()) texts->SetLanguage(Platform::Text::CurrentLanguage());
        P::LocalizeHelper::Install(*texts);
        page.ownTexts_ = true;
    }

    // A scratch preference store: the page changes nothing of the player's own settings.
    const auto scratch =
        std::filesystem::temp_directory_path() / ("velmora-gallery-" + std::to_string(static_cast<long>(getpid())));
    // The folder's name ends in the process id, so two programs running at once do not share it:
    // process 4321 uses velmora-gallery-4321 in the temporary directory. The path is recorded
    // before the store is made, so the page's destructor can remove the folder even if a later
    // step throws.
    page.scratch_ = scratch;
    auto store = std::make_shared<Platform::PreferenceStore>(scratch);
    auto preferences = std::make_shared<Data::PreferenceRepository>(store);

    Platform::AudioEngineOptions audio;
    // The renderer's device decides for the sound as well, so the two are headless together.
    audio.headless = scope.Resolve<Platform::UIRenderer>()->Device().IsHeadless();
    audio.resourceRoot = templates->Folder().Root();
    audio.clock = &loop->Clock();
    // One owner for the three, so the sound goes before the engine and the settings it reads.
    struct GallerySound {
        // Members are destroyed in reverse order of declaration: sound, engine, preferences.
        // Reordering these three would break that.
        std::shared_ptr<Data::PreferenceRepository> preferences;
        std::unique_ptr<Platform::AudioEngine> engine;
        std::unique_ptr<P::SoundManager> sound;
    };
    auto owner = std::make_shared<GallerySound>();
    owner->preferences = preferences;
    owner->engine = Platform::AudioEngine::Open(audio);
    P::LoadSystemCueSheets(*owner->engine);
    owner->sound = std::make_unique<P::SoundManager>(*owner->engine, *preferences);
    // Both pointers share ownership of the whole GallerySound while pointing at one part of it, so
    // all three parts live until the last holder lets go, be it the page or the scope's binding of
    // the sound.
    page.audio = std::shared_ptr<Platform::AudioEngine>(owner, owner->engine.get());
    page.sound = std::shared_ptr<P::SoundManager>(owner, owner->sound.get());

    page.status_ = std::make_shared<GalleryStatus>();
    page.status_->page = &page;
    auto wireFrame = std::make_shared<GalleryWireFrame>(page.status_);
    // One object answers for both interfaces, so the home's and the application's calls land on
    // the same status line.
    scope.BindInstance(wireFrame).As<P::IHomeSceneWireFrame, P::IApplicationiWireFrame>();
    scope.BindInstance(page.sound).As<P::ISEPlayable, P::IBGMPlayable>();
    scope.BindInstance(store).AsSelf();
    // Uses the repository the sound manager was given, so the screen and the sound work on the
    // same settings.
    scope.BindInstance(std::make_shared<PreferenceUseCase>(preferences)).As<IPreferenceUseCase>();
}

void RegisterScreenGalleryTypes(Platform::TypeRegistry& registry) {
    registry.Register<ScreenGalleryPage>();
}

}  // namespace Velmora::AppMain
