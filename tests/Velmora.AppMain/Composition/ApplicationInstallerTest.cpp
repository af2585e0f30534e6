/*
 * Checks what InstallApplication puts into a container, using ComposedApplication's scratch
 * directories and fixture content. The first test walks a table of contracts, resolves each one
 * twice, and compares addresses to prove which objects are shared, which are made anew per
 * request, and which contracts lead to the same instance. The second installs a container with
 * changed options and follows them to the save store, the preferences, the language, the master
 * data and the analytics log. In both, the container is initialised before anything is resolved
 * from it.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Diagnostics/TypeName.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/PreferenceStore.h"
#include "Velmora.AppMain/Analytics/Analytics.h"
#include "Velmora.AppMain/ComposedApplication.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"
#include "Velmora.Domain/Repositories/ISaveBackupRepository.h"
#include "Velmora.Domain/Repositories/ISessionRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementUseCase.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectUseCase.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"
#include "Velmora.Domain/UseCases/Preference/IPreferenceUseCase.h"
#include "Velmora.Domain/UseCases/Session/ISaveRecoveryUseCase.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Domain/UseCases/Session/Migration.h"
#include "Velmora.Domain/UseCases/Title/ITitleUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "support/BindingContracts.h"
#include "support/LogCapture.h"

namespace Velmora::AppMain {
namespace {

using Platform::Container;
using Testing::ComposedApplication;

using Velmora::Testing::Contract;
using Velmora::Testing::PerRequest;
using Velmora::Testing::Shared;

// The table the first test walks. A binding whose lifetime changes has to change its entry here as
// well, between Shared and PerRequest.
const std::vector<Contract>& ApplicationContracts() {
    // Contracts with the same label must resolve to one object: all seven "save" entries, for
    // instance, to a single store. Contracts with different labels must not share an instance, so
    // a new interface on an existing object needs that object's label.
    static const std::vector<Contract> contracts = {
        Shared<IDebug>(),
        Shared<IMasterRepository>("master data"),
        Shared<Data::MasterDataStore>("master data"),
        Shared<Data::ISessionDataStore>("save"),
        Shared<Data::IDataStore>("save"),
        Shared<Data::IUserDataStore>("save"),
        Shared<Data::ICharacterDataStore>("save"),
        Shared<Data::IStageDataStore>("save"),
        Shared<ITransaction>("save"),
        Shared<Data::ISaveBackupDataStore>("save"),
        Shared<Platform::PreferenceStore>(),
        Shared<ISessionRepository>(),
        Shared<IScoreRepository>(),
        Shared<IPlaySessionRepository>(),
        Shared<IUserRepository>(),
        Shared<ICharacterRepository>(),
        Shared<IPreferenceRepository>(),
        Shared<IMusicStageRepository>(),
        Shared<IReleaseNoteRepository>(),
        Shared<ISaveBackupRepository>(),
        Shared<Data::MusicScoreTranslator>(),
        Shared<IUserExpHelper>("experience"),
        Shared<UserExpHelper>("experience"),
        Shared<INoteScorer>("note scorer"),
        Shared<Data::UniformNoteScorer>("note scorer"),
        Shared<Platform::AnalyticsService>(),
        Shared<IAnalytics>(),
        Shared<IMigrationInjector>(),
        Shared<ISessionUseCase>(),
        Shared<ILanguageUseCase>(),
        Shared<IPlaySessionUseCase>(),
        Shared<ITutorialUseCase>(),
        Shared<ISaveRecoveryUseCase>(),
        PerRequest<PlayerScoreWindowSettings>(),
        PerRequest<IPlayResultUseCase>(),
        PerRequest<ITitleUseCase>(),
        PerRequest<IPreferenceUseCase>(),
        PerRequest<MusicSelectUseCase>(),
        PerRequest<CharacterSelectUseCase>(),
        PerRequest<HomeUseCase>(),
        PerRequest<MusicStageAchievementUseCase>(),
    };
    return contracts;
}

TEST(ApplicationInstaller, EveryContractResolvesWithItsLifetimeAndSharedObjectsAreOne) {
    ComposedApplication composed;
    // Created before Initialize, so errors logged during start-up count towards the check at the
    // end of the test as well as those from resolving.
    Velmora::Testing::LogCapture log;
    composed.application.Initialize();

    std::map<std::string, const void*> objects;
    std::vector<std::shared_ptr<const void>> keep;  // no address is reused while compared
    for (const Contract& contract : ApplicationContracts()) {
        SCOPED_TRACE(contract.name);
        // Comparing addresses across interfaces needs resolve to give the same address whichever
        // interface was asked for, because the base parts of one object can lie at different
        // addresses.
        const auto first = contract.resolve(composed.application);
        const auto second = contract.resolve(composed.application);
        ASSERT_NE(first, nullptr);
        if (contract.shared) {
            EXPECT_EQ(first.get(), second.get());
            // The first contract with a label records its address; for a later one emplace inserts
            // nothing and returns the recorded entry. ISessionDataStore thus stores the address
            // for "save", and IDataStore is compared with it.
            const auto [at, added] = objects.emplace(contract.object, first.get());
            EXPECT_EQ(at->second, first.get()) << "another instance of " << contract.object;
        } else {
            // Both objects are still held at this point, so equal addresses could only mean that
            // the same instance was handed out twice.
            EXPECT_NE(first.get(), second.get());
        }
        keep.push_back(first);
        keep.push_back(second);
    }
    // The opposite check to the one above: insert reports false when an address is already in the
    // set, which means that two labels ended up on one object.
    std::set<const void*> distinct;
    for (const auto& [name, address] : objects) {
        EXPECT_TRUE(distinct.insert(address).second) << name << " is the instance of another contract";
    }
    // The address checks say nothing about the concrete type, so this one makes sure that
    // IAnalytics is served by Analytics.
    EXPECT_NE(dynamic_cast<const Analytics*>(composed.application.Resolve<IAnalytics>().get()), nullptr);
    // One play's use case belongs to the play scene's scope.
    EXPECT_FALSE(composed.application.HasBinding<IMusicScoreUseCase>());
    EXPECT_EQ(log.Count(Foundation::LogType::Exception) + log.Count(Foundation::LogType::Error), 0);
}

TEST(ApplicationInstaller, OptionsReachWhatTheyConfigure) {
    // Supplies only the scratch directories and the base options here. It is declared before the
    // second container, so the directories outlive the objects that use them.
    ComposedApplication composed;
    composed.options.saveFilePassCode = "another pass code";
    composed.options.deviceLanguage = [] { return Platform::SystemLanguage::Japanese; };
    // composed.application was already installed by the constructor with the unchanged options, so
    // the changed ones go to a container of their own.
    Container application;
    InstallApplication(application, composed.options);
    application.Initialize();
    // Has to come before the checks on the loaded language and the number of variants, which read
    // what this call loaded.
    LoadMasterData(application);

    // The path and the pass code are read from the concrete store; the cast gives null if the
    // interface is bound to another type, and the assertion then ends the test before store is
    // used.
    const auto store = std::dynamic_pointer_cast<Data::FileDataStore>(application.Resolve<Data::ISessionDataStore>());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(std::filesystem::path(store->DBPath()), composed.options.dataDirectory / "storage.bin");
    EXPECT_EQ(store->PassCode(), "another pass code");
    EXPECT_EQ(application.Resolve<Platform::PreferenceStore>()->FilePath(),
              composed.options.preferencesDirectory / "preferences.json");
    // The device language stands until the player picks one; master data follows it.
    EXPECT_EQ(application.Resolve<ILanguageUseCase>()->GetLanguage(), Language::Japanese);
    const auto master = application.Resolve<Data::MasterDataStore>();
    EXPECT_EQ(master->LoadedLanguage(), Language::Japanese);
    EXPECT_EQ(master->MusicStageVariants().size(), 3u);  // the fixture's, not the shipped content
    // Logging one event is enough to show where the service writes: its file must appear in the
    // data directory, not beside the preferences.
    application.Resolve<IAnalytics>()->LogPlayStage(1, 1, false);
    EXPECT_TRUE(std::filesystem::exists(composed.options.dataDirectory / Platform::AnalyticsService::FileName));
}

}  // namespace
}  // namespace Velmora::AppMain
