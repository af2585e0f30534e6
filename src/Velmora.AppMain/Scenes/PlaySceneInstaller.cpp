#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Services/PreferenceStore.h"
#include "Velmora.Domain/UseCases/MusicScore/MusicScoreUseCase.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"

namespace Velmora::AppMain {

using Platform::Container;

namespace {

// The use case holds its outputs by plain pointer; whoever holds the use case keeps them alive
// through this, even past the scene's scope.
struct MusicScoreWithOutputs {
    std::vector<std::shared_ptr<IFeverOutput>> feverOutputs;
    std::vector<std::shared_ptr<IComboOutput>> comboOutputs;
    std::shared_ptr<ISkillPresenter> skillPresenter;
    std::shared_ptr<INoteResultPresenter> noteResultPresenter;
    std::optional<MusicScoreUseCase> useCase;  // last: goes before the outputs it points at
};

std::shared_ptr<MusicScoreUseCase> MakeMusicScore(Container& scene) {
    auto made = std::make_shared<MusicScoreWithOutputs>();
    made->feverOutputs = scene.ResolveAll<IFeverOutput>();
    made->comboOutputs = scene.ResolveAll<IComboOutput>();
    made->skillPresenter = scene.Resolve<ISkillPresenter>();
    made->noteResultPresenter = scene.Resolve<INoteResultPresenter>();
    MusicScoreUseCase::Outputs outputs;
    for (const auto& output : made->feverOutputs) {
        outputs.feverOutputs.push_back(output.get());
    }
    for (const auto& output : made->comboOutputs) {
        outputs.comboOutputs.push_back(output.get());
    }
    outputs.skillPresenter = made->skillPresenter.get();
    outputs.noteResultPresenter = made->noteResultPresenter.get();
    made->useCase.emplace(scene.Resolve<IMasterRepository>(), scene.Resolve<IScoreRepository>(),
                          scene.Resolve<IPlaySessionRepository>(), scene.Resolve<IPreferenceRepository>(),
                          scene.Resolve<INoteScorer>(), std::move(outputs));
    return std::shared_ptr<MusicScoreUseCase>(made, &*made->useCase);
}

}  // namespace

void InstallPlayScene(Container& scene, const PlayPresenterInstaller& presenters) {
    // Without presenters the use case is not made: the missing output is named then.
    if (presenters) {
        presenters(scene);
    }
    scene.Bind<MusicScoreUseCase>().As<IMusicScoreUseCase>().AsSelf().FromFactory(MakeMusicScore);
    // The player's accessibility settings as they stand when the play starts.
    scene.Bind<Presentation::PlayAccessibility>().AsSelf().FromFactory([](Container& c) {
        return std::make_shared<Presentation::PlayAccessibility>(
            Presentation::PlayAccessibility::Load(*c.Resolve<Platform::PreferenceStore>()));
    });
}

}  // namespace Velmora::AppMain
