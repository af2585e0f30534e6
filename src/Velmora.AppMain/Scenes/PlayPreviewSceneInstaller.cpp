#include "Velmora.AppMain/Scenes/PlayPreviewSceneInstaller.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "Platform/Core/FrameLoop.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.AppMain/Composition/ApplicationInstaller.h"
#include "Velmora.AppMain/Play/Autoplayer.h"
#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"
#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"
#include "Velmora.Domain/Rules/ScoreCalculator.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/ScorePresenter.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

namespace {

constexpr std::int32_t kPreviewVariant = 1;
// Frame 300 of the preview (5 s) then lies just before a long note, among taps, a flick and a skill note.
constexpr double kPreviewStart = 8.8;

// What a play shows beside the highway is not part of the preview.
class PreviewOutputs final : public IComboOutput,
                             public IFeverOutput,
                             public ISkillPresenter,
                             public INoteResultPresenter {
public:
    void UpdateComboCount(int) override {}
    void TriggerFeverChance(bool) override {}
    void TriggerFever(bool) override {}
    void SkillActivate(const SkillEvent&) override {}
    void DisplayNoteResult(NoteResult) override {}
};

// The preview has no sound device of its own: the judgement sounds are counted, not heard.
class PreviewSounds final : public P::IPlayingSEPlayable {
public:
    void PlayTap() override {}
    void PlayPerfect() override { ++judgementSounds; }
    void PlayGreat() override { ++judgementSounds; }
    void PlayGood() override { ++judgementSounds; }
    void PlayBad() override { ++judgementSounds; }
    void PlayFlick() override { ++judgementSounds; }
    void PlayFeverEnter() override {}
    void PlayBeginLongPress() override {}
    void PlayEndLongPress() override {}
    P::LongNoteEffectTaskDisposable PlayLongPress() override { return {}; }
    int judgementSounds = 0;
};

// Music time on the frame clock: the chart time the preview starts at, plus the frames' time
// since, less the player's tap offset, as the music clock puts it on the chart's axis.
class FrameMusicTime final : public P::IMusicTimeProvider {
public:
    FrameMusicTime(const Platform::FrameLoop& loop, double offsetSeconds) : loop_(loop), offset_(offsetSeconds) {}
    void Anchor() { anchor_ = loop_.Time().RealtimeSinceStartup(); }
    float Time() const override {
        return static_cast<float>(kPreviewStart + (loop_.Time().RealtimeSinceStartup() - anchor_) - offset_);
    }

private:
    const Platform::FrameLoop& loop_;
    double offset_;
    double anchor_ = 0.0;
};

// Each frame, before the highway: the autoplay's input, then the rhythm engine's tick.
class PreviewPlayer {
public:
    PreviewPlayer(std::shared_ptr<IMusicScoreUseCase> music, std::shared_ptr<FrameMusicTime> time,
                  std::shared_ptr<P::ScoreViewController> highway)
        : music_(std::move(music)), time_(std::move(time)), highway_(std::move(highway)) {}
    void Initialize() {
        music_->Init();
        autoplay_ = std::make_unique<Autoplayer>(*music_->GetScore());
        results_.reserve(64);
        time_->Anchor();
    }
    void Tick() {
        // The preview has no intro: the notes move from its first frame.
        if (!highway_->Activated()) highway_->Activate();
        const float now = time_->Time();
        autoplay_->PlayUntil(now, *music_);
        music_->Tick(now, results_);
    }

private:
    std::shared_ptr<IMusicScoreUseCase> music_;
    std::shared_ptr<FrameMusicTime> time_;
    std::shared_ptr<P::ScoreViewController> highway_;
    std::unique_ptr<Autoplayer> autoplay_;
    std::vector<TickResult> results_;
};

template <class T>
T* FindInScene(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

// A marker of the interface's highway frame, by its name under that root.
Platform::RectTransform* FindMarker(Platform::Scene& scene, std::string_view name) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (root->Name() != "HighwayFrame") continue;
        if (Platform::GameObject* found = root->Find(name)) return found->GetRectTransform();
    }
    return nullptr;
}

// A session of the preview's chart for the first character, made without the save; the
// stage's name goes on the heads-up bar, if the scene has one.
void CreatePreviewSession(Container& scope, Platform::Scene& scene) {
    const auto master = scope.Resolve<IMasterRepository>();
    if (master->MusicStageVariants().empty()) LoadMasterData(scope);
    const auto variant = FirstWithId(master->MusicStageVariants(), kPreviewVariant);
    if (!variant || master->CharacterVariants().empty())
        throw std::runtime_error("the play preview has no stage to play");
    const auto score = scope.Resolve<IScoreRepository>()->Create(variant->ScoreAssetPath());
    if (const auto stage = FirstWithId(master->MusicStages(), variant->MstMusicStageId())) {
        for (Platform::GameObject* root : scene.RootObjects()) {
            Platform::GameObject* title = root->Name() == "PreviewHud" ? root->Find("TopBar/Title") : nullptr;
            if (auto* text = title != nullptr ? title->GetComponent<Platform::Text>() : nullptr)
                text->SetText(stage->Name());
        }
    }
    scope.Resolve<IPlaySessionRepository>()->Create(
        variant->Id(), master->CharacterVariants().front()->Id(), FeverTimeInfoTranslator::Translate(*variant, *score),
        ScoreCalculator::GetRatingBaseScore(*score, variant->FeverBeginBeatNumber()));
}

}  // namespace

void InstallPlayPreviewScene(Platform::SceneContext& context) {
    Container& scope = context.container;
    P::ScoreView* view = FindInScene<P::ScoreView>(context.scene);
    if (view == nullptr)
        throw std::runtime_error("Scenes/PlayPreview: no ScoreView; is Play/Highway among its objects?");
    if (auto* adjuster = FindInScene<P::NotesCameraAdjuster>(context.scene)) {
        adjuster->uiCenter = FindMarker(context.scene, "UICenter");
        adjuster->uiLeft = FindMarker(context.scene, "UILeft");
    }
    CreatePreviewSession(scope, context.scene);
    InstallPlayScene(scope, [](Container& scene) {
        scene.BindInstance(std::make_shared<PreviewOutputs>())
            .As<IComboOutput, IFeverOutput, ISkillPresenter, INoteResultPresenter>();
    });

    auto loader = scope.Resolve<Platform::TemplateLoader>();
    const auto preferences = scope.Resolve<IPreferenceRepository>();
    auto time =
        std::make_shared<FrameMusicTime>(*scope.Resolve<Platform::FrameLoop>(), preferences->TapLogicOffset() / 60.0);
    scope.Bind<PreviewPlayer>().AsSelf().FromFactory([time](Container& c) {
        return std::make_shared<PreviewPlayer>(c.Resolve<IMusicScoreUseCase>(), time,
                                               c.Resolve<P::ScoreViewController>());
    });
    scope.BindInstance(std::make_shared<PreviewSounds>()).As<P::IPlayingSEPlayable>().AsSelf();
    scope.Bind<P::ScoreViewController>().AsSelf().FromFactory([view, time, loader](Container& c) {
        // The palette goes on the views once, before the pool copies them: the note templates
        // and the highway's own (the link bars).
        const auto accessibility = c.Resolve<P::PlayAccessibility>();
        auto noteGroup = loader->Instantiate("Play/NoteGroupView");
        accessibility->ApplyPalette(*noteGroup);
        accessibility->ApplyPalette(view->Owner());
        P::ScoreViewController::Services services{
            *view,
            std::make_shared<P::ScorePresenter>(c.Resolve<IMusicScoreUseCase>()),
            time,
            c.Resolve<P::IPlayingSEPlayable>(),
            std::make_shared<P::NoNoteEffectSource>(),
            std::shared_ptr<const P::ScoreViewSettings>(
                loader->LoadSettings<P::ScoreViewSettings>("Play/ScoreViewSettings")),
            std::shared_ptr<const Platform::GameObject>(std::move(noteGroup))};
        return std::make_shared<P::ScoreViewController>(std::move(services));
    });
}

}  // namespace Velmora::AppMain
