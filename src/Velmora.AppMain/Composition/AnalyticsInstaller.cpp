/*
 * Binds the analytics service and the IAnalytics built over it. The service's factory keeps its
 * own copy of the options, because it runs when the service is first asked for, after
 * InstallAnalytics has returned.
 */
#include "Platform/Services/AnalyticsService.h"
#include "Velmora.AppMain/Analytics/Analytics.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"

namespace Velmora::AppMain {

using Platform::Container;

void InstallAnalytics(Container& application, const ApplicationOptions& options) {
    application.Bind<Platform::AnalyticsService>().AsSelf().FromFactory(
        [options](Container&) { return std::make_shared<Platform::AnalyticsService>(options.DataDirectory()); });
    application.Bind<Analytics>().As<IAnalytics>().FromFactory([](Container& c) {
        return std::make_shared<Analytics>(c.Resolve<Platform::AnalyticsService>(), c.Resolve<IPreferenceRepository>());
    });
}

}  // namespace Velmora::AppMain
