#include "Velmora.AppMain/Scenes/PlayPreviewSceneInstaller.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "Platform/Core/FrameLoop.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/TemplateAssetSource.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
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
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/ScorePresenter.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"
#include "Velmora.Presentation/Play/Hud/PlayHud.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

namespace {

constexpr std::int32_t kPreviewVariant = 1;
// Frame 300 of the preview (5 s) then lies just before a long note, among taps, a flick and a skill note.
constexpr double kPreviewStart = 8.8;

// The judgement label is not part of the preview.
class PreviewNoteResults final : public INoteResultPresenter {
public:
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

// The play HUD over the highway, hosted by a stand-in for the play view. Without the boot
// scene the UI framework has no asset source; the preview lends it one for its own life.
class PreviewHud {
public:
    PreviewHud(Container& scope, UIKit::UIView& playView) : scope_(scope), playView_(playView) {}
    void Initialize() {
        UIKit::UIContext& context = UIKit::UIContext::Main();
        if (context.AssetSource() == nullptr) {
            ownSource_ = std::make_unique<UIKit::TemplateAssetSource>(*scope_.Resolve<Platform::TemplateLoader>());
            context.Install(*ownSource_);
        }
        host_ = std::make_shared<UIKit::UIViewController<>>();
        host_->SetView(&playView_);
        hud_ = P::AttachPlayHud(scope_, *host_, playView_.Owner());
    }
    void Dispose() {
        hud_ = {};
        if (host_) host_->AllChildrenClearImmediate();
        host_.reset();
        if (ownSource_) UIKit::UIContext::Main().Uninstall(*ownSource_);
    }
    const P::PlayHud& Hud() const { return hud_; }

private:
    Container& scope_;
    UIKit::UIView& playView_;
    std::unique_ptr<UIKit::TemplateAssetSource> ownSource_;
    std::shared_ptr<UIKit::UIViewController<>> host_;
    P::PlayHud hud_;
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

// A session of the preview's chart for the first character, made without the save.
void CreatePreviewSession(Container& scope) {
    const auto master = scope.Resolve<IMasterRepository>();
    if (master->MusicStageVariants().empty()) LoadMasterData(scope);
    const auto variant = FirstWithId(master->MusicStageVariants(), kPreviewVariant);
    if (!variant || master->CharacterVariants().empty())
        throw std::runtime_error("the play preview has no stage to play");
    const auto score = scope.Resolve<IScoreRepository>()->Create(variant->ScoreAssetPath());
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
    UIKit::UIView* playView = nullptr;
    for (Platform::GameObject* root : context.scene.RootObjects()) {
        if (root->Name() == "PreviewPlayView") playView = root->GetComponent<UIKit::UIView>();
    }
    if (playView == nullptr)
        throw std::runtime_error(
            "Scenes/PlayPreview: no PreviewPlayView; is Play/Hud/PreviewPlayView among its objects?");
    CreatePreviewSession(scope);

    auto loader = scope.Resolve<Platform::TemplateLoader>();
    const auto preferences = scope.Resolve<IPreferenceRepository>();
    auto time =
        std::make_shared<FrameMusicTime>(*scope.Resolve<Platform::FrameLoop>(), preferences->TapLogicOffset() / 60.0);
    scope.BindInstance(time).As<P::IMusicTimeProvider>();
    scope.BindInstance(std::make_shared<PreviewSounds>()).As<P::IPlayingSEPlayable>().AsSelf();
    InstallPlayScene(scope, [](Container& scene) {
        P::InstallPlayHud(scene);
        scene.BindInstance(std::make_shared<PreviewNoteResults>()).As<INoteResultPresenter>();
    });
    scope.Bind<PreviewHud>().AsSelf().FromFactory(
        [playView](Container& c) { return std::make_shared<PreviewHud>(c, *playView); });
    scope.Bind<PreviewPlayer>().AsSelf().FromFactory([time](Container& c) {
        return std::make_shared<PreviewPlayer>(c.Resolve<IMusicScoreUseCase>(), time,
                                               c.Resolve<P::ScoreViewController>());
    });
    scope.Bind<P::ScoreViewController>().AsSelf().FromFactory([view, time, loader](Container& c) {
        P::ScoreViewController::Services services{
            *view,
            std::make_shared<P::ScorePresenter>(c.Resolve<IMusicScoreUseCase>()),
            time,
            c.Resolve<P::IPlayingSEPlayable>(),
            std::make_shared<P::NoNoteEffectSource>(),
            std::shared_ptr<const P::ScoreViewSettings>(
                loader->LoadSettings<P::ScoreViewSettings>("Play/ScoreViewSettings")),
            std::shared_ptr<const Platform::GameObject>(loader->Instantiate("Play/NoteGroupView"))};
        return std::make_shared<P::ScoreViewController>(std::move(services));
    });
}

}  // namespace Velmora::AppMain
