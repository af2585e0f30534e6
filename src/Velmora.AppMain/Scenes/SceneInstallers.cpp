/*
 * Builds the map from installer names to the functions that compose the scenes, and hands it to
 * the scene manager. Entries that need extra input are lambdas that capture it; the others are
 * plain functions. The boot scene and the game scenes after it are entered just when a shell is
 * given.
 */
#include "Velmora.AppMain/Scenes/SceneInstallers.h"

#include "Velmora.AppMain/Scenes/GallerySceneInstaller.h"
#include "Velmora.AppMain/Scenes/PlayPreviewSceneInstaller.h"
#include "Velmora.AppMain/Scenes/ScreenGallery.h"

namespace Velmora::AppMain {

SceneInstallerTable SceneInstallers(const SceneInstallerInputs& inputs) {
    SceneInstallerTable table;
    // Holds a reference to the keyboard itself, not to `inputs`, so the keyboard must outlive the
    // table while `inputs` may go.
    table["GallerySceneInstaller"] = [&keyboard = inputs.keyboard](Platform::SceneContext& context) {
        InstallGalleryScene(context, keyboard);
    };
    table["PreferencesGallerySceneInstaller"] = [&keyboard = inputs.keyboard](Platform::SceneContext& context) {
        InstallPreferencesGalleryScene(context, keyboard);
    };
    table["AchievementGallerySceneInstaller"] = [&keyboard = inputs.keyboard](Platform::SceneContext& context) {
        InstallAchievementGalleryScene(context, keyboard);
    };
    table["MusicScoreSceneInstaller"] = [presenters = inputs.playPresenters](Platform::SceneContext& context) {
        InstallPlayScene(context.container, presenters);
    };
    table["PlayPreviewSceneInstaller"] = InstallPlayPreviewScene;
    if (inputs.shell != nullptr) {
        // The shell is copied into the entry, so the pointer need not stay valid after this call.
        table["BootSceneInstaller"] = [shell = *inputs.shell](Platform::SceneContext& context) {
            InstallBootScene(context, shell);
        };
        table["TitleSceneInstaller"] = InstallTitleScene;
        table["PrologueSceneInstaller"] = InstallPrologueScene;
        table["FirstCharacterSelectSceneInstaller"] = InstallFirstCharacterSelectScene;
        table["HomeSceneInstaller"] = InstallHomeScene;
        table["PlaySceneInstaller"] = InstallPlaySceneRoot;
        table["PlayResultSceneInstaller"] = InstallPlayResultScene;
    }
    return table;
}

void RegisterSceneInstallers(Platform::SceneManager& scenes, const SceneInstallerInputs& inputs) {
    if (inputs.shell != nullptr) scenes.SetHostScene(inputs.shell->shell.bootScene);
    // The table is a temporary that lives until the loop ends, so its roots can be moved out.
    for (auto& [name, root] : SceneInstallers(inputs)) {
        scenes.RegisterCompositionRoot(name, std::move(root));
    }
}

}  // namespace Velmora::AppMain
