#pragma once

namespace Platform {
class Container;
class Scene;
}  // namespace Platform

namespace Velmora::Presentation {

class NoteEffectPool;
class LaneEffects;
class NoteResultView;
class StageView;

// The scene objects the play's effects and stage background live on; all but the pool may be
// missing (a play view that makes its judgement label itself, a scene without a stage).
struct PlayEffectsViews {
    NoteEffectPool* pool = nullptr;
    LaneEffects* lanes = nullptr;
    NoteResultView* label = nullptr;
    StageView* stage = nullptr;
};

// Each of them where the scene's objects have one (inactive objects included).
PlayEffectsViews FindPlayEffectsViews(Platform::Scene& scene);

// Binds into the play scene's scope: the pool as INoteEffectSource (filled at scene start,
// sized from the current chart, its great kinds coloured by the judgements the presenter hears),
// the lane flashes as ILaneEffectPlayable, a NoteResultPresenter
// as INoteResultPresenter and INoteResultViewDelegate (with the label's controller when the
// label is given), and, with a stage view, the StagePresenter as IComboOutput and IFeverOutput
// and its StageViewController. Call it among the play's presenters, before the music score use
// case is made; the scope needs the application's TemplateLoader and the IMusicScoreUseCase.
void InstallPlayEffects(Platform::Container& scene, const PlayEffectsViews& views);

}  // namespace Velmora::Presentation
