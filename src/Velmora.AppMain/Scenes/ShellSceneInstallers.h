#pragma once

#include <functional>

#include "Platform/Scene/SceneManager.h"
#include "Velmora.AppMain/Application/StartupReport.h"
#include "Velmora.AppMain/Composition/ApplicationOptions.h"
#include "Velmora.AppMain/Composition/AudioInstaller.h"
#include "Velmora.AppMain/Composition/ShellInstaller.h"

namespace Velmora::AppMain {

// What the boot scene's composition root builds the application from.
struct ShellInputs {
    ApplicationOptions application;
    ShellOptions shell;
    // The resources come from `application`.
    AudioOptions audio;
    // Outlives the restarts; may be null.
    StartupReport* report = nullptr;
    // A program's own bindings after the game's (a test's fake URL opener, a recorder).
    std::function<void(Platform::Container& application)> overrides;
};

// "BootSceneInstaller": the whole application composition (InstallApplication, InstallShell) in
// the boot scene's scope, which every other scene's scope is a child of, then the boot scene's
// ApplicationDelegate is given its collaborators and, once the scope is initialised, starts
// the game. Reloading the boot scene alone therefore rebuilds everything from the files.
void InstallBootScene(Platform::SceneContext& context, const ShellInputs& inputs);

// "TitleSceneInstaller", "PrologueSceneInstaller", "FirstCharacterSelectSceneInstaller",
// "HomeSceneInstaller": each binds its scene's wire frame and presenters in the scene's scope
// and hands them to the scene's delegate.
void InstallTitleScene(Platform::SceneContext& context);
void InstallPrologueScene(Platform::SceneContext& context);
void InstallFirstCharacterSelectScene(Platform::SceneContext& context);
void InstallHomeScene(Platform::SceneContext& context);
// "PlaySceneInstaller": the game's play scene (Scenes/Play), from the intro to the result.
void InstallPlaySceneRoot(Platform::SceneContext& context);
// "PlayResultSceneInstaller": the result as a stand-in (home) until its screen lands.
void InstallPlayResultScene(Platform::SceneContext& context);

}  // namespace Velmora::AppMain
