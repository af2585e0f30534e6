#pragma once

#include <string>

#include "Platform/Inject/Container.h"
#include "Velmora.AppMain/Composition/ApplicationOptions.h"

namespace Velmora::AppMain {

// The application's composition root: what lives for the whole run, bound in the application
// scope that every scene's scope is a child of. Data stores, repositories, analytics and the
// use cases the application shares are single instances; the use cases of single screens are
// made per request, so each screen owns its own over the shared repositories. Each factory
// names its class's collaborators; nothing is made before it is asked for or the scope is
// initialized.
void InstallApplication(Platform::Container& application, const ApplicationOptions& options);

// The parts of InstallApplication, in the order it runs them.
void InstallDataStores(Platform::Container& application, const ApplicationOptions& options);
void InstallRepositories(Platform::Container& application, const ApplicationOptions& options);
void InstallGameSettings(Platform::Container& application, const ApplicationOptions& options);
void InstallAnalytics(Platform::Container& application, const ApplicationOptions& options);
void InstallUseCases(Platform::Container& application);

// A program's language for this run only (the command line's --language): replaces the stored
// choice as ILanguageUseCase answers it, without writing the preferences. Throws for a name
// that is not one of the game's languages.
void UseLanguageForThisRun(Platform::Container& application, const std::string& languageName);

// The start-up step that follows the composition: master data in the stored language. Throws
// an error naming the resource when master data cannot be loaded.
void LoadMasterData(Platform::Container& application);

}  // namespace Velmora::AppMain
