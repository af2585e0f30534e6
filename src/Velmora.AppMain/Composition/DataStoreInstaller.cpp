#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Domain/Score/IDebug.h"

namespace Velmora::AppMain {

using Platform::Container;

void InstallDataStores(Container& application, const ApplicationOptions& options) {
    application.Bind<Data::MasterDataStore>().As<IMasterRepository>().AsSelf().FromFactory(
        [resources = options.resources](Container& c) {
            auto store = std::make_shared<Data::MasterDataStore>(Platform::ResourceFolder(resources));
            store->Inject(c.Resolve<IDebug>());
            return store;
        });
    // The one writer of the save: every repository over it shares its transaction.
    application.Bind<Data::FileDataStore>()
        .As<Data::ISessionDataStore, Data::IDataStore, Data::IUserDataStore, Data::ICharacterDataStore,
            Data::IStageDataStore, Data::ISaveBackupDataStore, ITransaction>()
        .FromFactory([options](Container& c) {
            auto store = std::make_shared<Data::FileDataStore>(options.DataDirectory(), options.saveFilePassCode);
            // Opening checks the save against the master data it refers to.
            store->UseMasterData(c.Resolve<IMasterRepository>());
            return store;
        });
}

}  // namespace Velmora::AppMain
