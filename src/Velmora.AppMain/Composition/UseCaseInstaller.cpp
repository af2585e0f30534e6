/*
 * Registers the use cases with the application container in two groups: shared ones, of which
 * there is a single instance, and screen ones, which are made anew for each request. Installing
 * only records factories; the Resolve calls sit inside them, so the repositories must be bound by
 * the time a use case is first asked for, not before this code runs. No screen factory resolves a
 * shared use case. The two groups get at the same data through the repository interfaces they both
 * resolve.
 */
#include <string>

#include "Foundation/Log/Log.h"
#include "Platform/Services/AppVersion.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementUseCase.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Domain/UseCases/Language/LanguageUseCase.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectUseCase.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/Preference/PreferenceUseCase.h"
#include "Velmora.Domain/UseCases/Session/SaveRecoveryUseCase.h"
#include "Velmora.Domain/UseCases/Session/SessionUseCase.h"
#include "Velmora.Domain/UseCases/Title/TitleUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/TutorialUseCase.h"

namespace Velmora::AppMain {

using Platform::Container;

namespace {

// Shared by every scene: the open save, the current play, the stored language.
void InstallSharedUseCases(Container& application) {
    // The five repositories are passed by position, so their order here has to follow the fields
    // of MigrationCollaborators.
    application.Bind<MigrationInjector>().As<IMigrationInjector>().FromFactory([](Container& c) {
        return std::make_shared<MigrationInjector>(MigrationCollaborators{
            c.Resolve<IMasterRepository>(), c.Resolve<IUserRepository>(), c.Resolve<ICharacterRepository>(),
            c.Resolve<IMusicStageRepository>(), c.Resolve<IReleaseNoteRepository>()});
    });
    // The error alert offers it when the save cannot be used.
    application.Bind<SaveRecoveryUseCase>().As<ISaveRecoveryUseCase>().FromFactory(
        [](Container& c) { return std::make_shared<SaveRecoveryUseCase>(c.Resolve<ISaveBackupRepository>()); });
    // Making the session also makes the migration injector bound above, because it is resolved
    // here as a constructor argument.
    application.Bind<SessionUseCase>().As<ISessionUseCase>().FromFactory([](Container& c) {
        return std::make_shared<SessionUseCase>(c.Resolve<ISessionRepository>(), c.Resolve<IUserRepository>(),
                                                c.Resolve<IMigrationInjector>());
    });
    application.Bind<LanguageUseCase>().As<ILanguageUseCase>().FromFactory(
        [](Container& c) { return std::make_shared<LanguageUseCase>(c.Resolve<IPreferenceRepository>()); });
    // The collaborators are filled in by name rather than by position, so a new one needs a field
    // in the struct and a line here.
    application.Bind<PlaySessionUseCase>().As<IPlaySessionUseCase>().FromFactory([](Container& c) {
        PlaySessionUseCase::Collaborators collaborators;
        collaborators.playSessionRepository = c.Resolve<IPlaySessionRepository>();
        collaborators.masterRepository = c.Resolve<IMasterRepository>();
        collaborators.userRepository = c.Resolve<IUserRepository>();
        collaborators.scoreRepository = c.Resolve<IScoreRepository>();
        collaborators.characterRepository = c.Resolve<ICharacterRepository>();
        collaborators.musicStageRepository = c.Resolve<IMusicStageRepository>();
        collaborators.userExpHelper = c.Resolve<IUserExpHelper>();
        collaborators.analytics = c.Resolve<IAnalytics>();
        // Logging goes in as a plain function, so the use case is handed no logger object. The
        // lambda captures nothing and therefore has no lifetime to watch.
        collaborators.warningLog = [](std::string_view text) { Foundation::Log::Warning(text); };
        return std::make_shared<PlaySessionUseCase>(std::move(collaborators));
    });
    application.Bind<TutorialUseCase>().As<ITutorialUseCase>().FromFactory(
        [](Container& c) { return std::make_shared<TutorialUseCase>(c.Resolve<IUserRepository>()); });
}

// One per screen that asks; they keep nothing beyond the shared repositories.
void InstallScreenUseCases(Container& application) {
    // Resolves the same play session interface as PlaySessionUseCase above, which is how the
    // result screen reaches the play.
    application.Bind<PlayResultUseCase>().As<IPlayResultUseCase>().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<PlayResultUseCase>(c.Resolve<IMasterRepository>(), c.Resolve<IPlaySessionRepository>(),
                                                   c.Resolve<ICharacterRepository>(), c.Resolve<IUserRepository>());
    });
    // Nothing is resolved for this one: the version text is copied into a string of its own each
    // time a title use case is made.
    application.Bind<TitleUseCase>().As<ITitleUseCase>().AsTransient().FromFactory(
        [](Container&) { return std::make_shared<TitleUseCase>(std::string(Platform::AppVersion())); });
    // Works on the same preference interface as the shared LanguageUseCase, though each request
    // gets a new object.
    application.Bind<PreferenceUseCase>().As<IPreferenceUseCase>().AsTransient().FromFactory(
        [](Container& c) { return std::make_shared<PreferenceUseCase>(c.Resolve<IPreferenceRepository>()); });
    // From here on the bindings are AsSelf: callers ask for the concrete class, as no interface is
    // bound for it.
    application.Bind<MusicSelectUseCase>().AsSelf().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<MusicSelectUseCase>(c.Resolve<IMasterRepository>(), c.Resolve<IMusicStageRepository>(),
                                                    c.Resolve<IPlaySessionRepository>());
    });
    application.Bind<CharacterSelectUseCase>().AsSelf().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<CharacterSelectUseCase>(c.Resolve<IUserRepository>(), c.Resolve<ICharacterRepository>(),
                                                        c.Resolve<IMasterRepository>());
    });
    application.Bind<HomeUseCase>().AsSelf().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<HomeUseCase>(c.Resolve<IMasterRepository>(), c.Resolve<IUserRepository>(),
                                             c.Resolve<IUserExpHelper>(), c.Resolve<IReleaseNoteRepository>());
    });
    application.Bind<MusicStageAchievementUseCase>().AsSelf().AsTransient().FromFactory([](Container& c) {
        return std::make_shared<MusicStageAchievementUseCase>(
            c.Resolve<IMusicStageRepository>(), c.Resolve<IMasterRepository>(), c.Resolve<IUserExpHelper>());
    });
}

}  // namespace

// The order of the two calls is free, since they bind different types and neither resolves
// anything while binding.
void InstallUseCases(Container& application) {
    InstallSharedUseCases(application);
    InstallScreenUseCases(application);
}

}  // namespace Velmora::AppMain
