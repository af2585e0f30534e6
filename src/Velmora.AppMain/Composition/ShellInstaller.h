#pragma once

#include <string>

#include "Platform/Inject/Container.h"

namespace Velmora::AppMain {

// The application shell's bindings, in the application scope (the boot scene's, a child of the
// engine's; the engine's services are resolved from there): SceneTransitioner (itself),
// ApplicationiWireFrame (its interfaces), ErrorHandler (itself), AssetManager (its interfaces
// and itself), the tween service, the system alert presenter on the boot scene's system
// canvas, and the transitions (SceneTransitionDataSource per request, one factory per fade).
// Everything single unless said.
struct ShellOptions {
    // The scene that holds the application scope, its transition objects and system alerts.
    std::string bootScene = "Boot";
    // The object of the boot scene that alerts go under.
    std::string systemCanvas = "SystemCanvas";
};

void InstallShell(Platform::Container& application, const ShellOptions& options);

// The transitions' part of it.
void InstallSceneTransitions(Platform::Container& application, const ShellOptions& options);

}  // namespace Velmora::AppMain
