/*
 * Builds the preferences and achievement screens inside gallery pages. Both installers go through
 * one path: the common gallery setup runs first, the page is found and prepared, the keyboard is
 * made resolvable, and only then is the screen made from the scope and shown.
 */
#include "Platform/Input/Keyboard.h"
#include "Platform/Scene/Scene.h"
#include "Velmora.AppMain/Scenes/GallerySceneInstaller.h"
#include "Velmora.AppMain/Scenes/GalleryStageProgress.h"
#include "Velmora.AppMain/Scenes/ScreenGallery.h"
#include "Velmora.Presentation/Achievement/AchievementScreens.h"
#include "Velmora.Presentation/Preferences/PreferenceScreens.h"

namespace Velmora::AppMain {

namespace {

// The gallery's scope has no keyboard of its own; the screens find the engine's there.
void BindKeyboard(Platform::Container& scope, Platform::Keyboard& keyboard) {
    if (!scope.TryResolve<Platform::Keyboard>()) {
        // The deleter does nothing because the engine owns the keyboard; the container merely
        // shares its address.
        scope.BindInstance(std::shared_ptr<Platform::Keyboard>(&keyboard, [](Platform::Keyboard*) {})).AsSelf();
    }
}

template <class Make>
void InstallScreenPage(Platform::SceneContext& context, Platform::Keyboard& keyboard, Make make) {
    InstallGalleryScene(context, keyboard);  // the page bar
    ScreenGalleryPage* page = FindScreenGalleryPage(context.scene);
    if (page == nullptr) throw std::logic_error("the scene \"" + context.scene.Name() + "\" has no ScreenGalleryPage");
    InstallScreenGalleryPage(context, *page);
    // Has to come before make, which builds the screen from this same scope.
    BindKeyboard(context.container, keyboard);
    page->ListenTo(keyboard);
    page->Show(make(context.container));
}

}  // namespace

void InstallPreferencesGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard) {
    InstallScreenPage(context, keyboard,
                      [](Platform::Container& scope) { return Presentation::MakePreferenceViewController(scope); });
}

void InstallAchievementGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard) {
    InstallScreenPage(context, keyboard, [](Platform::Container& scope) {
        // Bound first, since the achievement screen is made from the scope this fills.
        BindGalleryStageProgress(scope);
        return Presentation::MakeMusicStageAchievementViewController(scope);
    });
}

}  // namespace Velmora::AppMain
