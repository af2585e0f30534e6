/*
 * Sets up the play scene so that it runs by itself, with the autoplay in the player's place. The
 * installer checks the scene's views, creates a session, and binds a frame-driven clock and
 * counted sounds before it installs the shared play bindings. At each tick PreviewPlayer reads
 * that clock once, sends the autoplay's input through LaneFlashingMusicScore and then ticks the
 * music use case itself. The highway reads the same clock object, so notes and input share one
 * time axis. PreviewHud hosts the heads-up display on the scene's own play view.
 */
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
#include "Velmora.AppMain/Scenes/SceneStart.h"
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
#include "Velmora.Presentation/Play/Effects/PlayEffectsInstaller.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/ScorePresenter.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"
#include "Velmora.Presentation/Play/Hud/PlayHud.h"
#include "Velmora.Presentation/Play/Input/ILaneEffectPlayable.h"
#include "Velmora.Presentation/Play/Stage/StageViewController.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

namespace {

using SceneStart::FindHighwayMarker;
using SceneStart::FindOptionalInScene;

// An id, not an index: it is looked up among the master's stage variants, and the preview throws
// when none has it.
constexpr std::int32_t kPreviewVariant = 1;
// Frame 300 of the preview (5 s) then lies just before a long note, among taps, a flick and a skill note.
constexpr double kPreviewStart = 8.8;

// The autoplay's presses flash their lanes, as a player's do through the input presenter.
class LaneFlashingMusicScore final : public IMusicScoreUseCase {
public:
    // Holds a reference and a bare pointer, so both objects must outlive this wrapper. A null
    // lanes is allowed and turns the flashes off.
    LaneFlashingMusicScore(IMusicScoreUseCase& music, P::ILaneEffectPlayable* lanes) : music_(music), lanes_(lanes) {}
    void Init() override { music_.Init(); }
    std::shared_ptr<const IMstCharacterVariant> GetCharacterInfomation() const override {
        return music_.GetCharacterInfomation();
    }
    MusicInfomation GetMusicInfomation() const override { return music_.GetMusicInfomation(); }
    float ScoreSpeed() const override { return music_.ScoreSpeed(); }
    float TapSeVolume() const override { return music_.TapSeVolume(); }
    std::shared_ptr<IScore> GetScore() const override { return music_.GetScore(); }
    // The inner call is evaluated first as an argument, so the lane flashes after the use case has
    // judged the input, whatever the result was.
    InputResult FlickUpLane(int index, float time) override { return Flashed(index, music_.FlickUpLane(index, time)); }
    InputResult FlickLeftLane(int index, float time) override {
        return Flashed(index, music_.FlickLeftLane(index, time));
    }
    InputResult FlickRightLane(int index, float time) override {
        return Flashed(index, music_.FlickRightLane(index, time));
    }
    // Only the lane being entered flashes; the one being left does not.
    void SwitchLane(int from, int to, float time) override {
        music_.SwitchLane(from, to, time);
        Flash(to);
    }
    InputResult StartPressLane(int index, float time) override {
        return Flashed(index, music_.StartPressLane(index, time));
    }
    // Does not flash, so a press sent as StartPressLane followed by RegisterPressLane lights its
    // lane once, not twice.
    void RegisterPressLane(int index, float time) override { music_.RegisterPressLane(index, time); }
    NoteResult StopPressLane(int index, float time) override { return music_.StopPressLane(index, time); }
    void ReleasePressLane(int index, float time) override { music_.ReleasePressLane(index, time); }
    std::shared_ptr<IPlaySession> GetCurrentSession() const override { return music_.GetCurrentSession(); }
    bool IsGameOver() const override { return music_.IsGameOver(); }
    void Tick(float currentTime, std::vector<TickResult>& results) override { music_.Tick(currentTime, results); }
    std::vector<TickResult> Tick(float currentTime) override { return music_.Tick(currentTime); }
    Foundation::IObservable<Foundation::Unit>& GameOverEventAsObservable() override {
        return music_.GameOverEventAsObservable();
    }

private:
    void Flash(int lane) {
        if (lanes_ != nullptr) lanes_->LaneEffect(lane);
    }
    InputResult Flashed(int lane, InputResult result) {
        Flash(lane);
        return result;
    }

    IMusicScoreUseCase& music_;
    P::ILaneEffectPlayable* lanes_;
};

// The preview has no sound device of its own: the judgement sounds are counted, not heard.
class PreviewSounds final : public P::IPlayingSEPlayable {
public:
    // Left out of the count, like the fever and long-press sounds: judgementSounds covers perfect,
    // great, good, bad and flick.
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
    // Until this is called anchor_ is zero, and Time would add everything since startup to the
    // starting point.
    void Anchor() { anchor_ = loop_.Time().RealtimeSinceStartup(); }
    float Time() const override {
        // With an offset of 0.05 s, five seconds after the anchor this gives 8.8 + 5 - 0.05 =
        // 13.75. The sum is done in double and narrowed last, so a long uptime costs no precision.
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
                  std::shared_ptr<P::ScoreViewController> highway, std::shared_ptr<P::ILaneEffectPlayable> lanes,
                  std::shared_ptr<P::StageViewController> stage)
        : music_(std::move(music)),
          time_(std::move(time)),
          highway_(std::move(highway)),
          lanes_(std::move(lanes)),
          stage_(std::move(stage)),
          input_(*music_, lanes_.get()) {}
    void Initialize() {
        // Comes before GetScore below, so the autoplay is planned from the chart of an initialised
        // use case.
        music_->Init();
        // The preview has no intro: the stage comes in with the first notes.
        if (stage_) stage_->Appear({});
        autoplay_ = std::make_unique<Autoplayer>(*music_->GetScore());
        // Room for 64 results up front, so usual frames need not grow the vector.
        results_.reserve(64);
        // From here music time runs on from kPreviewStart less the offset, so this has to happen
        // before the first Tick.
        time_->Anchor();
    }
    void Tick() {
        // The preview has no intro: the notes move from its first frame.
        if (!highway_->Activated()) highway_->Activate();
        // Read once, so the autoplay and the engine work with the same instant.
        const float now = time_->Time();
        // Input goes before the engine's tick, so a note due in this frame has its press
        // registered before the tick can look for missed notes.
        autoplay_->PlayUntil(now, input_);
        music_->Tick(now, results_);
    }

private:
    std::shared_ptr<IMusicScoreUseCase> music_;
    std::shared_ptr<FrameMusicTime> time_;
    std::shared_ptr<P::ScoreViewController> highway_;
    std::shared_ptr<P::ILaneEffectPlayable> lanes_;
    std::shared_ptr<P::StageViewController> stage_;
    // Wraps the same use case that Tick calls directly; just the autoplay's input passes through
    // the flashes.
    LaneFlashingMusicScore input_;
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
        // A source that is already installed is used as it is. ownSource_ then stays null, which
        // is how Dispose knows there is nothing to uninstall.
        if (context.AssetSource() == nullptr) {
            ownSource_ = std::make_unique<UIKit::TemplateAssetSource>(*scope_.Resolve<Platform::TemplateLoader>());
            context.Install(*ownSource_);
        }
        host_ = std::make_shared<UIKit::UIViewController<>>();
        // The view belongs to the scene and is lent by pointer, so playView_ must outlive the
        // host.
        host_->SetView(&playView_);
        hud_ = P::AttachPlayHud(scope_, *host_, playView_.Owner());
    }
    // Undoes Initialize in reverse: the HUD handles, the host's children, the host, then the asset
    // source. The children go while the source is still installed. Each step also copes with
    // Initialize never having run.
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

// A session of the preview's chart for the first character, made without the save.
void CreatePreviewSession(Container& scope) {
    const auto master = scope.Resolve<IMasterRepository>();
    // Loaded just when the stage list is empty, so master data that is already present is not read
    // again.
    if (master->MusicStageVariants().empty()) LoadMasterData(scope);
    const auto variant = FirstWithId(master->MusicStageVariants(), kPreviewVariant);
    if (!variant || master->CharacterVariants().empty())
        throw std::runtime_error("the play preview has no stage to play");
    const auto score = scope.Resolve<IScoreRepository>()->Create(variant->ScoreAssetPath());
    // The fever timing and the rating's base score are both worked out from the score created
    // above, so the session's numbers match the chart being played.
    scope.Resolve<IPlaySessionRepository>()->Create(
        variant->Id(), master->CharacterVariants().front()->Id(), FeverTimeInfoTranslator::Translate(*variant, *score),
        ScoreCalculator::GetRatingBaseScore(*score, variant->FeverBeginBeatNumber()));
}

}  // namespace

void InstallPlayPreviewScene(Platform::SceneContext& context) {
    Container& scope = context.container;
    P::ScoreView* view = FindOptionalInScene<P::ScoreView>(context.scene);
    if (view == nullptr)
        throw std::runtime_error("Scenes/PlayPreview: no ScoreView; is Play/Highway among its objects?");
    // Optional, unlike the score view: without an adjuster the scene still runs and its markers
    // are not looked up.
    if (auto* adjuster = FindOptionalInScene<P::NotesCameraAdjuster>(context.scene)) {
        adjuster->uiCenter = FindHighwayMarker(context.scene, "UICenter");
        adjuster->uiLeft = FindHighwayMarker(context.scene, "UILeft");
    }
    UIKit::UIView* playView = nullptr;
    for (Platform::GameObject* root : context.scene.RootObjects()) {
        // There is no early exit, so with two objects of this name the later one decides. A match
        // that has no UIView leaves the pointer null and ends in the error below.
        if (root->Name() == "PreviewPlayView") playView = root->GetComponent<UIKit::UIView>();
    }
    if (playView == nullptr)
        throw std::runtime_error(
            "Scenes/PlayPreview: no PreviewPlayView; is Play/Hud/PreviewPlayView among its objects?");
    // Done before this function binds anything, so a preview without a playable stage throws with
    // the scope's bindings untouched.
    CreatePreviewSession(scope);
    const P::PlayEffectsViews effects = P::FindPlayEffectsViews(context.scene);

    auto loader = scope.Resolve<Platform::TemplateLoader>();
    const auto preferences = scope.Resolve<IPreferenceRepository>();
    // The preference counts sixtieths of a second, so a value of 3 becomes 0.05 s. It is read once
    // here, and a later change does not reach the running clock.
    auto time =
        std::make_shared<FrameMusicTime>(*scope.Resolve<Platform::FrameLoop>(), preferences->TapLogicOffset() / 60.0);
    // The same object is captured by the two factories below, so the one Anchor call in
    // PreviewPlayer sets the time for the highway too.
    scope.BindInstance(time).As<P::IMusicTimeProvider>();
    scope.BindInstance(std::make_shared<PreviewSounds>()).As<P::IPlayingSEPlayable>().AsSelf();
    // effects is captured by reference, so the callback must run before this function returns.
    InstallPlayScene(scope, [&effects](Container& scene) {
        P::InstallPlayHud(scene);
        P::InstallPlayEffects(scene, effects);
    });
    scope.Bind<PreviewHud>().AsSelf().FromFactory(
        [playView](Container& c) { return std::make_shared<PreviewHud>(c, *playView); });
    scope.Bind<PreviewPlayer>().AsSelf().FromFactory([time](Container& c) {
        // Lane effects and the stage are optional: ResolveAll gives a list that may be empty, and
        // the player then gets null in their place. Where there are several, the first is used.
        const auto lanes = c.ResolveAll<P::ILaneEffectPlayable>();
        const auto stages = c.ResolveAll<P::StageViewController>();
        return std::make_shared<PreviewPlayer>(
            c.Resolve<IMusicScoreUseCase>(), time, c.Resolve<P::ScoreViewController>(),
            lanes.empty() ? nullptr : lanes.front(), stages.empty() ? nullptr : stages.front());
    });
    scope.Bind<P::ScoreViewController>().AsSelf().FromFactory([view, time, loader](Container& c) {
        // The palette goes on the views once, before the pool copies them: the note templates
        // and the highway's own (the link bars).
        const auto accessibility = c.Resolve<P::PlayAccessibility>();
        // This instance serves as the template handed to the controller, so it has to carry the
        // palette before it is moved into the services.
        auto noteGroup = loader->Instantiate("Play/NoteGroupView");
        accessibility->ApplyPalette(*noteGroup);
        accessibility->ApplyPalette(view->Owner());
        P::ScoreViewController::Services services{
            *view,
            std::make_shared<P::ScorePresenter>(c.Resolve<IMusicScoreUseCase>()),
            time,
            c.Resolve<P::IPlayingSEPlayable>(),
            c.Resolve<P::INoteEffectSource>(),
            std::shared_ptr<const P::ScoreViewSettings>(
                loader->LoadSettings<P::ScoreViewSettings>("Play/ScoreViewSettings")),
            std::shared_ptr<const Platform::GameObject>(std::move(noteGroup))};
        return std::make_shared<P::ScoreViewController>(std::move(services));
    });
}

}  // namespace Velmora::AppMain
