#pragma once

#include <map>
#include <string>

#include "Platform/Scene/SceneManager.h"
#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"

namespace Platform {
class Keyboard;
}  // namespace Platform

namespace Velmora::AppMain {

// What the scenes' composition roots take from the program that runs them.
struct SceneInstallerInputs {
    Platform::Keyboard& keyboard;
    PlayPresenterInstaller playPresenters;
    // The game's shell: with it, the boot scene and the first-run scenes are installed too.
    const ShellInputs* shell = nullptr;
};

// Every scene's composition root under the name its scene file gives ("compositionRoot"):
// "GallerySceneInstaller", "MusicScoreSceneInstaller" (a play's rhythm engine alone, fed by
// `playPresenters`: the simulator's and the tests' play scene), "PlayPreviewSceneInstaller", and
// with the shell "BootSceneInstaller", "TitleSceneInstaller", "PrologueSceneInstaller",
// "FirstCharacterSelectSceneInstaller", "HomeSceneInstaller", "PlaySceneInstaller" (the game's
// play scene), "PlayResultSceneInstaller".
using SceneInstallerTable = std::map<std::string, Platform::CompositionRoot, std::less<>>;
SceneInstallerTable SceneInstallers(const SceneInstallerInputs& inputs);

// Registers the whole table with the scene manager.
void RegisterSceneInstallers(Platform::SceneManager& scenes, const SceneInstallerInputs& inputs);

}  // namespace Velmora::AppMain
