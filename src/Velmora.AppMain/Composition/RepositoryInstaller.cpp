/*
 * Binds the repositories to their domain interfaces, over the stores of InstallDataStores, along
 * with the helpers they are built from. A factory resolves its collaborators only when its object
 * is first asked for, so the order of the bindings does not matter, and PlayerScoreWindowSettings
 * may be bound later, by InstallGameSettings. What does matter is that the collaborators never
 * form a cycle.
 */
#include "Platform/Services/PreferenceStore.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/Repositories/CharacterRepository.h"
#include "Velmora.Data/Repositories/MusicStageRepository.h"
#include "Velmora.Data/Repositories/PlaySessionRepository.h"
#include "Velmora.Data/Repositories/PreferenceRepository.h"
#include "Velmora.Data/Repositories/ReleaseNoteRepository.h"
#include "Velmora.Data/Repositories/SaveBackupRepository.h"
#include "Velmora.Data/Repositories/SessionRepository.h"
#include "Velmora.Data/Repositories/UserRepository.h"
#include "Velmora.Data/Score/ScoreRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"

namespace Velmora::AppMain {

using Platform::Container;
using Platform::ResourceFolder;

void InstallRepositories(Container& application, const ApplicationOptions& options) {
    application.Bind<Data::SaveBackupRepository>().As<ISaveBackupRepository>().FromFactory([](Container& c) {
        return std::make_shared<Data::SaveBackupRepository>(c.Resolve<Data::ISaveBackupDataStore>());
    });
    application.Bind<Data::SessionRepository>().As<ISessionRepository>().FromFactory(
        [](Container& c) { return std::make_shared<Data::SessionRepository>(c.Resolve<Data::ISessionDataStore>()); });
    application.Bind<Data::ScoreRepository>().As<IScoreRepository>().FromFactory(
        [resources = options.resources](Container& c) {
            // The ScoreDataStore gets no binding here: it is built in place from the resources
            // folder and handed straight to the repository.
            return std::make_shared<Data::ScoreRepository>(Data::ScoreDataStore(ResourceFolder(resources)),
                                                           *c.Resolve<Data::MusicScoreTranslator>());
        });
    // Single, so the transition data sources, which are made per request, all resolve this same
    // repository.
    application.Bind<Data::PlaySessionRepository>().As<IPlaySessionRepository>().FromFactory(
        [](Container& c) { return std::make_shared<Data::PlaySessionRepository>(c.Resolve<IMasterRepository>()); });
    application.Bind<Data::UserRepository>().As<IUserRepository>().FromFactory([](Container& c) {
        // Both interfaces are answered by the one FileDataStore, so the repository's two
        // collaborators are the same object and work on the same save. The character and stage
        // repositories below follow the same pattern.
        return std::make_shared<Data::UserRepository>(c.Resolve<Data::IUserDataStore>(), c.Resolve<Data::IDataStore>());
    });
    application.Bind<Data::CharacterRepository>().As<ICharacterRepository>().FromFactory([](Container& c) {
        return std::make_shared<Data::CharacterRepository>(
            c.Resolve<Data::ICharacterDataStore>(), c.Resolve<Data::IDataStore>(), c.Resolve<IMasterRepository>());
    });
    // One store for the whole application: the audio installer reads the player's sound device
    // from this same object.
    application.Bind<Platform::PreferenceStore>().AsSelf().FromFactory(
        [options](Container&) { return std::make_shared<Platform::PreferenceStore>(options.PreferencesDirectory()); });
    application.Bind<Data::PreferenceRepository>().As<IPreferenceRepository>().FromFactory(
        [deviceLanguage = options.deviceLanguage](Container& c) {
            // The function is handed on, not its result, so composing the application does not
            // itself detect the device's language.
            return std::make_shared<Data::PreferenceRepository>(c.Resolve<Platform::PreferenceStore>(), deviceLanguage);
        });
    application.Bind<Data::MusicStageRepository>().As<IMusicStageRepository>().FromFactory([](Container& c) {
        return std::make_shared<Data::MusicStageRepository>(
            c.Resolve<Data::IStageDataStore>(), c.Resolve<Data::IDataStore>(), c.Resolve<IMasterRepository>());
    });
    application.Bind<Data::ReleaseNoteRepository>().As<IReleaseNoteRepository>().FromFactory(
        [resources = options.resources](Container& c) {
            // The language use case is resolved when this repository is first made, so
            // UseLanguageForThisRun has to run before that for its choice to reach the release
            // notes.
            return std::make_shared<Data::ReleaseNoteRepository>(ResourceFolder(resources),
                                                                 c.Resolve<ILanguageUseCase>());
        });
    // The chart translator and the note scorer judge with the same windows.
    application.Bind<Data::MusicScoreTranslator>().AsSelf().FromFactory([](Container& c) {
        // The windows are made per request but the translator is single: it is given the windows
        // in force when it is first made, and a later InitScoreWindow does not make it anew.
        return std::make_shared<Data::MusicScoreTranslator>(*c.Resolve<PlayerScoreWindowSettings>());
    });
    application.Bind<UserExpHelper>().As<IUserExpHelper>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<UserExpHelper>(c.Resolve<IMasterRepository>(), c.Resolve<IMusicStageRepository>());
    });
}

}  // namespace Velmora::AppMain
