#include "Velmora.AppMain/Scenes/GallerySceneInstaller.h"

#include "Platform/Input/Keyboard.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

namespace Velmora::AppMain {

void InstallGalleryScene(Platform::SceneContext& context, Platform::Keyboard& keyboard) {
    for (Platform::GameObject* root : context.scene.RootObjects()) {
        if (auto* gallery = root->GetComponent<Presentation::GalleryController>()) {
            gallery->ListenTo(keyboard);
        }
    }
}

}  // namespace Velmora::AppMain
