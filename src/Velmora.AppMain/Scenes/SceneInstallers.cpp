#include "Velmora.AppMain/Scenes/SceneInstallers.h"

#include "Velmora.AppMain/Scenes/GallerySceneInstaller.h"
#include "Velmora.Presentation/Gallery/AlertsPage.h"

namespace Velmora::AppMain {

SceneInstallerTable SceneInstallers(const SceneInstallerInputs& inputs) {
    SceneInstallerTable table;
    table["GallerySceneInstaller"] = [&keyboard = inputs.keyboard](Platform::SceneContext& context) {
        InstallGalleryScene(context, keyboard);
    };
    table["AlertsPageInstaller"] = [&keyboard = inputs.keyboard](Platform::SceneContext& context) {
        Presentation::InstallAlertsPage(context, keyboard);
    };
    table["PlaySceneInstaller"] = [presenters = inputs.playPresenters](Platform::SceneContext& context) {
        InstallPlayScene(context.container, presenters);
    };
    return table;
}

void RegisterSceneInstallers(Platform::SceneManager& scenes, const SceneInstallerInputs& inputs) {
    for (auto& [name, root] : SceneInstallers(inputs)) {
        scenes.RegisterCompositionRoot(name, std::move(root));
    }
}

}  // namespace Velmora::AppMain
