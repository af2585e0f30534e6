#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneManager.h"
#include "UIKit/StackedContextController.h"
#include "UIKit/UIView.h"

namespace Platform {
class AudioEngine;
class Keyboard;
class Text;
class TweenService;
class TypeRegistry;
}  // namespace Platform
namespace UIKit {
class TemplateAssetSource;
template <class V>
class UIViewController;
}  // namespace UIKit

namespace Velmora::Presentation {
class SoundManager;
}

namespace Velmora::AppMain {

struct GalleryStatus;

// A gallery page that hosts one of the home scene's screens as the home would push it, with a
// stand-in home wire frame that says on the page's status line what the home would do. It brings
// what the gallery lacks for as long as it lives (asset source, tweens, the menus' sound).
class ScreenGalleryPage : public Platform::Reflected<ScreenGalleryPage, Platform::Component>,
                          private UIKit::IApplicationExit,
                          private UIKit::ITapSoundPlayable {
public:
    static constexpr std::string_view TypeName = "ScreenGalleryPage";
    static void DescribeFields(Platform::FieldTable<ScreenGalleryPage>& table);

    ScreenGalleryPage();
    ~ScreenGalleryPage() override;

    void Say(std::string message);
    // Puts the screen into the host the template gives.
    void Show(std::shared_ptr<UIKit::UIViewController<void>> screen);
    // The back key as the home's menus take it: the top modal panel first, then the screen.
    void ListenTo(Platform::Keyboard& keyboard);

    UIKit::UIView* host = nullptr;
    Platform::Text* status = nullptr;

    std::shared_ptr<Presentation::SoundManager> sound;
    std::shared_ptr<Platform::AudioEngine> audio;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Exit() override { Say("Back: the home would pop this screen"); }
    void PlayTap() override;
    void RemoveScratch();

    std::unique_ptr<UIKit::StackedContextController> back_;
    std::unique_ptr<UIKit::TemplateAssetSource> ownSource_;
    std::unique_ptr<Platform::TweenService> ownTweens_;
    std::shared_ptr<UIKit::UIViewController<void>> hostController_;
    std::shared_ptr<GalleryStatus> status_;
    bool ownTexts_ = false;
    std::filesystem::path scratch_;  // the page's own preference files, gone with the page
    friend void InstallScreenGalleryPage(Platform::SceneContext&, ScreenGalleryPage&);
};

// What both screen pages do before making their screen: the UI context, the stand-in wire
// frames bound in the scene's scope, the menus' sound.
void InstallScreenGalleryPage(Platform::SceneContext& context, ScreenGalleryPage& page);
ScreenGalleryPage* FindScreenGalleryPage(Platform::Scene& scene);

// The page scenes' composition roots ("GalleryPreferences", "GalleryAchievement").
void InstallPreferencesGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard);
void InstallAchievementGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard);

void RegisterScreenGalleryTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::AppMain
