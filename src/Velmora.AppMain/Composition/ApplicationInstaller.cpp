#include "Velmora.AppMain/Composition/ApplicationInstaller.h"

#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"

namespace Velmora::AppMain {

void InstallApplication(Platform::Container& application, const ApplicationOptions& options) {
    InstallDataStores(application, options);
    InstallRepositories(application, options);
    InstallGameSettings(application);
    InstallAnalytics(application, options);
    InstallUseCases(application);
}

void LoadMasterData(Platform::Container& application) {
    application.Resolve<Data::MasterDataStore>()->LoadWithLanguage(
        application.Resolve<ILanguageUseCase>()->GetLanguage());
}

}  // namespace Velmora::AppMain
