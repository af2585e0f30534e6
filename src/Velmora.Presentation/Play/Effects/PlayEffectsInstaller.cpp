/*
 * Finds the play's effect components in the scene and connects them in two stages.
 * InstallPlayEffects binds the pool, lanes, result presenter, stage parts and a starter into the
 * container. The starter's Initialize comes later, once the music score use case can be resolved:
 * it sizes and fills the pool, then connects the pool and the label to the judgement stream.
 */
#include "Velmora.Presentation/Play/Effects/PlayEffectsInstaller.h"

#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"

#include <memory>
#include <stdexcept>

#include "Platform/Inject/Container.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Presentation/Play/Effects/LaneEffects.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPool.h"
#include "Velmora.Presentation/Play/Effects/NoteEffectPoolSizing.h"
#include "Velmora.Presentation/Play/Effects/NoteResultPresenter.h"
#include "Velmora.Presentation/Play/Effects/NoteResultView.h"
#include "Velmora.Presentation/Play/Effects/NoteResultViewController.h"
#include "Velmora.Presentation/Play/Stage/StagePresenter.h"
#include "Velmora.Presentation/Play/Stage/StageView.h"
#include "Velmora.Presentation/Play/Stage/StageViewController.h"

namespace Velmora::Presentation {

namespace {

// The first match wins, in root order; null when no root has one.
template <class T>
T* FindInScene(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

// The scene owns its components; the scope only points at them.
template <class T>
std::shared_ptr<T> Unowned(T* component) {
    // Aliasing an empty shared_ptr gives a pointer with no count and no deleter, so dropping the
    // last copy does not delete the component.
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

// At scene start: the pool filled for the chart about to be played, and the label listening.
class PlayEffectsStarter {
public:
    PlayEffectsStarter(Platform::Container& scene, PlayEffectsViews views) : scene_(scene), views_(views) {}

    void Initialize() {
        // Without a chart each kind gets the full 32 copies.
        const auto chart = scene_.Resolve<IMusicScoreUseCase>()->GetScore();
        const NoteEffectCounts counts = chart ? NoteEffectPoolSizing::FromScore(*chart) : NoteEffectPoolSizing::Full();
        views_.pool->Fill(*scene_.Resolve<Platform::TemplateLoader>(), counts);
        NoteEffectPool* pool = views_.pool;
        // Kept by the pool, so it ends with the pool, and made before the label's own
        // subscription.
        pool->Subscriptions() += scene_.Resolve<INoteResultViewDelegate>()->GameNoteResult().Subscribe(
            [pool](const NoteResult& result) { pool->NoteJudged(result); });
        if (views_.label != nullptr) {
            label_ =
                std::make_unique<NoteResultViewController>(*views_.label, scene_.Resolve<INoteResultViewDelegate>());
            label_->ViewDidLoad();
        }
    }

private:
    Platform::Container& scene_;
    PlayEffectsViews views_;
    std::unique_ptr<NoteResultViewController> label_;
};

}  // namespace

PlayEffectsViews FindPlayEffectsViews(Platform::Scene& scene) {
    return {FindInScene<NoteEffectPool>(scene), FindInScene<LaneEffects>(scene), FindInScene<NoteResultView>(scene),
            FindInScene<StageView>(scene)};
}

void InstallPlayEffects(Platform::Container& scene, const PlayEffectsViews& views) {
    // The pool is required; lanes, label and stage may each be null and are then left out.
    if (views.pool == nullptr)
        throw std::runtime_error("the play has no NoteEffectPool; is Play/Effects/NoteEffects among its objects?");
    scene.BindInstance(Unowned(views.pool)).As<INoteEffectSource>().AsSelf();
    if (views.lanes != nullptr) scene.BindInstance(Unowned(views.lanes)).As<ILaneEffectPlayable>().AsSelf();
    // One object under both interfaces, so what goes into DisplayNoteResult comes out of the
    // stream that the pool and label listen to.
    scene.BindInstance(std::make_shared<NoteResultPresenter>())
        .As<INoteResultPresenter, INoteResultViewDelegate>()
        .AsSelf();
    if (views.stage != nullptr) {
        Platform::Container* scope = &scene;
        // The template loader is resolved right here, so it has to be bound before this call.
        auto controller =
            std::make_shared<StageViewController>(*views.stage, *scene.Resolve<Platform::TemplateLoader>());
        scene.BindInstance(controller).AsSelf();
        // The lambdas resolve on each call, so the use case can be bound after this. They hold a
        // plain pointer to the container, which must still exist when they run.
        scene
            .BindInstance(std::make_shared<StagePresenter>(
                [scope] { return scope->Resolve<IMusicScoreUseCase>()->GetMusicInfomation(); }, controller,
                [scope] {
                    // With no PlayAccessibility bound, the answer is false.
                    const auto accessibility = scope->TryResolve<PlayAccessibility>();
                    return accessibility && accessibility->ReducedMotion();
                }))
            .As<IComboOutput, IFeverOutput>()
            .AsSelf();
    }
    scene.BindInstance(std::make_shared<PlayEffectsStarter>(scene, views)).AsSelf();
}

}  // namespace Velmora::Presentation
