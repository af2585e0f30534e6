/*
 * Builds the application scope from its part installers and offers two later steps on it: fixing
 * the language for one run, and loading the master data. UseLanguageForThisRun has to come before
 * LoadMasterData, which asks ILanguageUseCase for the language at the moment it loads.
 */
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"

#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"

namespace Velmora::AppMain {

void InstallApplication(Platform::Container& application, const ApplicationOptions& options) {
    InstallDataStores(application, options);
    InstallRepositories(application, options);
    InstallGameSettings(application, options);
    InstallAnalytics(application, options);
    InstallUseCases(application);
}

namespace {

class FixedLanguageUseCase final : public ILanguageUseCase {
public:
    explicit FixedLanguageUseCase(Language language) : language_(language) {}
    Language GetLanguage() const override { return language_; }

private:
    Language language_;
};

}  // namespace

void UseLanguageForThisRun(Platform::Container& application, const std::string& languageName) {
    for (Language language : {Language::English, Language::Japanese, Language::ChineseTraditional}) {
        if (LanguageName(language) == languageName) {
            // The old binding goes first, so that ILanguageUseCase resolves to the fixed language
            // alone. An object that resolved the old one earlier keeps it.
            application.Unbind<ILanguageUseCase>();
            application.BindInstance(std::make_shared<FixedLanguageUseCase>(language)).As<ILanguageUseCase>();
            return;
        }
    }
    // Reached only when no language matched, so a wrong name leaves the bindings as they were.
    throw std::invalid_argument("no language \"" + languageName + "\"");
}

void LoadMasterData(Platform::Container& application) {
    application.Resolve<Data::MasterDataStore>()->LoadWithLanguage(
        application.Resolve<ILanguageUseCase>()->GetLanguage());
}

}  // namespace Velmora::AppMain
