/*
 * Connects the gallery components found in a scene to the keyboard, the page bar's services and
 * the 3D page's services. The component loops do nothing when nothing is found, so one installer
 * can serve pages with different contents. The page bar's services are resolved whether or not the
 * scene has a bar, while the renderer and the frame loop are resolved here only when there is a 3D
 * page.
 */
#include "Velmora.AppMain/Scenes/GallerySceneInstaller.h"

#include "Platform/Core/FrameLoop.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Presentation/Gallery/AlertsPage.h"
#include "Velmora.Presentation/Gallery/CollectionPage.h"
#include "Velmora.Presentation/Gallery/Gallery3DController.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "Velmora.Presentation/Gallery/GalleryPageBar.h"
#include "Velmora.Presentation/Gallery/HighwayDemo.h"
#include "Velmora.Presentation/Gallery/PresentationPage.h"

namespace Velmora::AppMain {

namespace {
// Collects matches root by root, in the order the scene lists its roots; the pointers are not
// owned and the list may be empty.
template <class T>
std::vector<T*> AllInScene(Platform::Scene& scene) {
    std::vector<T*> found;
    for (Platform::GameObject* root : scene.RootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}
}  // namespace

void InstallGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard) {
    Platform::Container& scope = context.container;
    for (auto* gallery : AllInScene<Presentation::GalleryController>(context.scene)) gallery->ListenTo(keyboard);
    Presentation::CollectionPage::ListenIn(context.scene, keyboard);
    Presentation::InstallPresentationPage(context);
    Presentation::InstallAlertsPage(context, keyboard);

    const Presentation::GalleryPageBarServices pages{*scope.Resolve<Platform::TemplateLoader>(),
                                                     *scope.Resolve<Platform::LocalizationTable>(), context.scenes,
                                                     keyboard};
    for (auto* bar : AllInScene<Presentation::GalleryPageBar>(context.scene)) bar->Bind(pages);

    // The 3D page: its UI drives the highway that the scene file places beside it.
    const auto highways = AllInScene<Presentation::HighwayDemo>(context.scene);
    // Only the first highway is used, and a scene without one passes null to the page.
    Presentation::HighwayDemo* highway = highways.empty() ? nullptr : highways.front();
    for (auto* page : AllInScene<Presentation::Gallery3DController>(context.scene)) {
        // The folder goes in by address, so the template loader must outlive the page's use of it.
        const Platform::VideoOutput video{scope.Resolve<Platform::UIRenderer>()->Device().Renderer(),
                                          &scope.Resolve<Platform::TemplateLoader>()->Folder(), nullptr};
        page->Bind({*scope.Resolve<Platform::FrameLoop>(), keyboard, video}, highway);
    }
}

}  // namespace Velmora::AppMain
