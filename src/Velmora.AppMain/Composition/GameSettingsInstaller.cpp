#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "Velmora.Domain/Score/PlayerScoreWindowSettings.h"

namespace Velmora::AppMain {

using Platform::Container;

void InstallGameSettings(Container& application) {
    application.Bind<NoDebug>().As<IDebug>();
    // The game ships one set of judgement windows, their defaults; per request, so that nobody
    // shares a copy it could change.
    application.Bind<PlayerScoreWindowSettings>().AsSelf().AsTransient();
    application.Bind<Data::UniformNoteScorer>().As<INoteScorer>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<Data::UniformNoteScorer>(*c.Resolve<PlayerScoreWindowSettings>());
    });
}

}  // namespace Velmora::AppMain
