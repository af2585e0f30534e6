#pragma once

#include <functional>

#include "Platform/Inject/Container.h"

namespace Velmora::AppMain {

// Binds what shows a play into the play scene's scope: any number of IComboOutput and
// IFeverOutput, one ISkillPresenter and one INoteResultPresenter. The game binds its presenters
// and views there; the simulator binds its recorders.
using PlayPresenterInstaller = std::function<void(Platform::Container& scene)>;

// The play scene's composition root: the music score use case of one play (IMusicScoreUseCase,
// single in the scene's scope, so a retry, which reloads the scene, plays on a fresh one), fed
// by the presenters. Its collaborators come from the application scope. Whoever runs the play
// calls Init once the play session exists. The scope also holds the player's
// Presentation::PlayAccessibility, read from the preference store when first asked for.
void InstallPlayScene(Platform::Container& scene, const PlayPresenterInstaller& presenters);

}  // namespace Velmora::AppMain
