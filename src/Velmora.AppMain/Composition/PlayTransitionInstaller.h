#pragma once

#include <string>

#include "Platform/Inject/Container.h"

namespace Velmora::AppMain {

// The factory of the play transition (Play/Scene/PlaySceneTransition), in the application scope
// beside the fades: each one is a new copy of its template on the boot scene, its card filled
// from the play about to start.
void InstallPlayTransition(Platform::Container& application, const std::string& bootScene);

}  // namespace Velmora::AppMain
