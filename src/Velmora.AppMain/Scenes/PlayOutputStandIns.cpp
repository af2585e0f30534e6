/*
 * Binds outputs that let a play run without its full display: one silent object answers for combo,
 * fever and skill, and another supplies no note effects. The judgement label is the exception, as
 * it shows real results.
 */
#include "Velmora.AppMain/Scenes/PlayOutputStandIns.h"

#include <memory>

#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Scene/PlayViewController.h"

namespace Velmora::AppMain {

namespace {

class SilentPlayOutputs final : public IComboOutput, public IFeverOutput, public ISkillPresenter {
public:
    void UpdateComboCount(int) override {}
    void TriggerFeverChance(bool) override {}
    void TriggerFever(bool) override {}
    void SkillActivate(const SkillEvent&) override {}
};

}  // namespace

void BindPlayOutputStandIns(Platform::Container& scene) {
    scene.BindInstance(std::make_shared<SilentPlayOutputs>()).As<IComboOutput, IFeverOutput, ISkillPresenter>();
    // Made by a factory, unlike the two ready instances, because it needs the scene's
    // PlayViewController, which is resolved when the label is first asked for.
    scene.Bind<Presentation::PlainJudgementLabel>().As<INoteResultPresenter>().FromFactory([](Platform::Container& c) {
        return std::make_shared<Presentation::PlainJudgementLabel>(c.Resolve<Presentation::PlayViewController>());
    });
    scene.BindInstance(std::make_shared<Presentation::NoNoteEffectSource>()).As<Presentation::INoteEffectSource>();
}

}  // namespace Velmora::AppMain
