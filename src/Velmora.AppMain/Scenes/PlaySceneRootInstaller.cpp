/*
 * Builds a whole play around the scene's objects: it finds the highway and input views, registers
 * the delegate that starts the play, and binds factories for the music, HUD, input, wire frame,
 * sequencer and frame step. These work on the scope's music manager and score use case, so notes,
 * taps and judgements go by the same music time. The order of the bindings counts: the delegate
 * comes first, and the frame step before the highway. Several factories and callbacks capture the
 * scene or its views by reference, so the scene has to outlive what they make.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Render3D/PicturePreload.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Services/PreferenceStore.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Timing/FrameScheduler.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.AppMain/Play/InputAutoplayer.h"
#include "Velmora.AppMain/Scenes/PlaySceneDelegate.h"
#include "Velmora.AppMain/Scenes/PlaySceneInputs.h"
#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"
#include "Velmora.AppMain/Scenes/SceneStart.h"
#include "Velmora.AppMain/Scenes/ShellSceneInstallers.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Audio/MusicManager.h"
#include "Velmora.Presentation/Audio/SoundManager.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "Velmora.Presentation/Play/Effects/PlayEffectsInstaller.h"
#include "Velmora.Presentation/Play/Highway/INoteEffectSource.h"
#include "Velmora.Presentation/Play/Highway/NotesCameraAdjuster.h"
#include "Velmora.Presentation/Play/Highway/ScorePresenter.h"
#include "Velmora.Presentation/Play/Highway/ScoreView.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewController.h"
#include "Velmora.Presentation/Play/Highway/ScoreViewSettings.h"
#include "Velmora.Presentation/Play/Hud/PlayHud.h"
#include "Velmora.Presentation/Play/Input/GameControllerInputController.h"
#include "Velmora.Presentation/Play/Input/InputAreaAdjuster.h"
#include "Velmora.Presentation/Play/Input/InputLaneView.h"
#include "Velmora.Presentation/Play/Input/InputPresenter.h"
#include "Velmora.Presentation/Play/Input/InputView.h"
#include "Velmora.Presentation/Play/Input/InputViewController.h"
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"
#include "Velmora.Presentation/Play/Input/KeyboardInputController.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneSequencer.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneWireFrame.h"
#include "Velmora.Presentation/Play/Scene/PlayViewController.h"
#include "Velmora.Presentation/Play/Stage/StageViewController.h"

namespace Velmora::AppMain {

using Platform::Container;
using namespace SceneStart;
namespace P = Velmora::Presentation;

namespace {

constexpr std::string_view kPlayViews = "Play/Scene/PlayViewRepository";

// Lets the play's scene code wait without knowing the frame scheduler. The scheduler is held by
// reference and must outlive the timer.
class FrameSchedulerTimer final : public P::IPlayTimer {
public:
    explicit FrameSchedulerTimer(Platform::FrameScheduler& scheduler) : scheduler_(scheduler) {}
    Foundation::Subscription After(double seconds, std::function<void()> callback) override {
        return scheduler_.After(seconds, std::move(callback));
    }

private:
    Platform::FrameScheduler& scheduler_;
};

// The input layer's lane flash: the hit effects' flash when the scene has them, else the highway's.
class HighwayLaneEffect final : public P::ILaneEffectPlayable {
public:
    HighwayLaneEffect(std::shared_ptr<P::ScoreViewController> highway, std::shared_ptr<P::ILaneEffectPlayable> flashes)
        : highway_(std::move(highway)), flashes_(std::move(flashes)) {}
    void LaneEffect(int index) override {
        // The highway is asked for every flash; the hit effects flash as well when the scene has
        // them.
        highway_->LaneEffect(index);
        if (flashes_) flashes_->LaneEffect(index);
    }

private:
    std::shared_ptr<P::ScoreViewController> highway_;
    std::shared_ptr<P::ILaneEffectPlayable> flashes_;
};

// What the play view's HUD is made of, kept for the scene's life.
struct PlayHudHolder {
    P::PlayHud hud;
};

// The play's input sources, alive as long as the scene.
struct PlayInput {
    // Declared first because members are destroyed in reverse order: the three sources below are
    // built on a reference to the presenter and must go before it.
    std::shared_ptr<P::InputPresenter> presenter;
    std::unique_ptr<P::InputViewController> view;
    std::unique_ptr<P::KeyboardInputController> keyboard;
    std::unique_ptr<P::GameControllerInputController> controllers;
};

// Each frame, after the frame's input: the music's status, the rhythm engine's tick on the
// music clock, what the tick raised, then the simulated player's next input when there is one.
// Bound before the highway, which then moves its notes on the same frame's judgements.
class PlayFrameStep {
public:
    PlayFrameStep(std::shared_ptr<P::MusicManager> music, std::shared_ptr<IMusicScoreUseCase> score,
                  std::shared_ptr<P::PlaySceneSequencer> sequencer, std::shared_ptr<Platform::FrameLoop> loop)
        : music_(std::move(music)), score_(std::move(score)), sequencer_(std::move(sequencer)), loop_(std::move(loop)) {
        // The same vector is handed to every tick, so this room spares allocations during play for
        // ticks of up to 64 results.
        results_.reserve(64);
    }
    // The player reads the chart, which exists once the scene's delegate has set the play up.
    void SetAutoplay(std::function<std::unique_ptr<InputAutoplayer>()> make) { makeAutoplay_ = std::move(make); }
    // The order matters: the music is brought up to date before its time is read, and the
    // sequencer follows the tick because it handles what the tick raised.
    void Tick() {
        music_->Update();
        score_->Tick(music_->Time(), results_);
        sequencer_->AfterTick();
        // While the music is not enabled nothing is queued, and the simulated player is not even
        // made. It is built on the first frame with music and kept from then on. At 60 frames a
        // second the look-ahead below is 2 x 16.7, about 33 ms.
        if (!makeAutoplay_ || !music_->IsEnabled()) return;
        if (!autoplay_) autoplay_ = makeAutoplay_();
        // Two frames ahead: what falls due before the next frame's start is queued by then even
        // when the clock's steering moves the moments a little from one frame to the next.
        autoplay_->Update(*music_, loop_->Clock().Now(), 2.0 * loop_->FramePeriod());
    }

private:
    std::shared_ptr<P::MusicManager> music_;
    std::shared_ptr<IMusicScoreUseCase> score_;
    std::shared_ptr<P::PlaySceneSequencer> sequencer_;
    std::vector<TickResult> results_;
    std::function<std::unique_ptr<InputAutoplayer>()> makeAutoplay_;
    std::unique_ptr<InputAutoplayer> autoplay_;
    std::shared_ptr<Platform::FrameLoop> loop_;
};

// For components the play cannot do without: a missing one stops the setup with its name, as in
// "Scenes/Play: no ScoreView; ...", instead of a null pointer turning up later. The scene still
// owns what is returned.
template <class T>
T& Require(Platform::Scene& scene, std::string_view what) {
    T* found = FindOptionalInScene<T>(scene);
    if (found == nullptr) throw std::runtime_error("Scenes/Play: no " + std::string(what));
    return *found;
}

// Looks at root objects only, and the first one with the name decides: if it carries no canvas the
// result is null, even when another root of that name follows. Callers must be ready for null.
UIKit::UICanvas* CanvasNamed(Platform::Scene& scene, std::string_view name) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (root->Name() == name) return root->GetComponent<UIKit::UICanvas>();
    }
    return nullptr;
}

// Where the simulated player puts its fingers: the middle of each lane area, at the height of
// the judgement line, in the picture's pixels.
InputAutoplayer::Lanes LaneCentres(P::InputView& view, Platform::UIRenderer& renderer) {
    renderer.RaycastAll({-1, -1});  // lays the canvases out
    const glm::vec2 screen = renderer.ScreenSize();
    InputAutoplayer::Lanes lanes;
    for (P::InputLaneView* lane : view.InputLanes()) {
        // Only indices 0 to 5 have a place here. The test comes before the cast to an unsigned
        // index, which would turn -1 into a huge one.
        if (lane == nullptr || lane->Index() < 0 || lane->Index() > 5) continue;
        const auto rect = lane->Owner().GetRectTransform()->WorldRect();
        // The height is a fixed share of the screen, not read from the lane: on a picture 1080
        // pixels high it is 864.
        lanes.centres[static_cast<std::size_t>(lane->Index())] = {rect.Center().x, screen.y * 0.8f};
    }
    // Twice the flick threshold, so that the stroke passes it with room to spare, measured on the
    // shorter side to suit either orientation. At 1920 by 1080 that is 2160 times the threshold.
    lanes.flickStroke = std::min(screen.x, screen.y) * P::InputLaneView::FlickThreshold * 2.0f;
    return lanes;
}

// The song and its variant are each optional. What is missing leaves its fields as the model makes
// them, so the intro can still be shown.
P::GameIntroViewModel IntroModel(IMusicScoreUseCase& score) {
    const auto music = score.GetMusicInfomation();
    P::GameIntroViewModel model;
    if (music.Music) {
        model.AlbumArtAssetPath = music.Music->ArtworkThumbnailPath();
        model.SongTitle = music.Music->Name();
    }
    if (music.Variant) model.Difficulty = music.Variant->Difficulty();
    return model;
}

// Only the template loader is resolved here; the rest waits until the controller is first asked
// for. The view is captured by reference and belongs to the scene.
void BindHighway(Container& scope, P::ScoreView& view) {
    auto loader = scope.Resolve<Platform::TemplateLoader>();
    scope.Bind<P::ScoreViewController>().AsSelf().FromFactory([&view, loader](Container& c) {
        // The player's palette goes on the note templates and the highway's own (the link bars)
        // once, before the pool copies them.
        const auto accessibility = c.Resolve<P::PlayAccessibility>();
        auto noteGroup = loader->Instantiate("Play/NoteGroupView");
        accessibility->ApplyPalette(*noteGroup);
        accessibility->ApplyPalette(view.Owner());
        // The services are filled by position, and the music manager appears twice because it
        // serves two of them; keep the order in step with the struct.
        P::ScoreViewController::Services services{
            view,
            std::make_shared<P::ScorePresenter>(c.Resolve<IMusicScoreUseCase>()),
            c.Resolve<P::MusicManager>(),
            c.Resolve<P::MusicManager>(),
            c.Resolve<P::INoteEffectSource>(),
            std::shared_ptr<const P::ScoreViewSettings>(
                loader->LoadSettings<P::ScoreViewSettings>("Play/ScoreViewSettings")),
            std::shared_ptr<const Platform::GameObject>(std::move(noteGroup))};
        return std::make_shared<P::ScoreViewController>(std::move(services));
    });
}

}  // namespace

void InstallPlaySceneRoot(Platform::SceneContext& context) {
    Container& scope = context.container;
    Platform::Scene& scene = context.scene;
    // Both views are looked up before anything is bound, so a scene without its highway or input
    // fails here and not halfway through the setup.
    P::ScoreView& scoreView = Require<P::ScoreView>(scene, "ScoreView; is Play/Highway among its objects?");
    P::InputView& inputView = Require<P::InputView>(scene, "InputView; is Play/Scene/PlayInput among its objects?");
    // Unlike the two views above, the adjuster may be absent; the highway's markers are looked up
    // only when there is one to use them.
    if (auto* adjuster = FindOptionalInScene<P::NotesCameraAdjuster>(scene)) {
        adjuster->uiCenter = FindHighwayMarker(scene, "UICenter");
        adjuster->uiLeft = FindHighwayMarker(scene, "UILeft");
    }
    if (auto* area = inputView.Owner().GetRectTransform()) P::InputAreaAdjuster::Adjust(*area);
    UIKit::UIViewBundle::Main().AddRepository(kPlayViews);

    // First: the delegate makes the play session the rest is built on.
    StartDelegate<PlaySceneDelegate>(context, [](PlaySceneDelegate& d, Container& c) {
        auto assets = c.Resolve<P::AssetManager>();
        auto score = c.Resolve<IMusicScoreUseCase>();
        // These are resolved from bindings made further down, so this callback relies on running
        // after the whole function has made them.
        PlaySceneDelegate::Collaborators collaborators{
            score, c.Resolve<IPlaySessionUseCase>(), c.Resolve<P::PlaySceneSequencer>(), c.Resolve<P::IBGMPlayable>(),
            c.Resolve<P::PlaySceneWireFrame>(), c.Resolve<ITutorialUseCase>(), c.Resolve<P::ISEPlayable>(),
            &c.Resolve<Platform::Application>()->ApplicationPause(),
            // The character's icon stays for the whole play (released with the scene's sprites).
            [assets, score] {
                if (auto character = score->GetCharacterInfomation())
                    assets->Retain(assets->GetSprite(character->IconPath()));
            }};
        d.Inject(std::move(collaborators));
    });

    // The manager runs on the frame loop's clock, the same one the frame step reads for the
    // simulated player, so both measure time alike.
    scope.Bind<P::MusicManager>().As<P::IMusicTimeProvider, P::IPlayingSEPlayable>().AsSelf().FromFactory(
        [](Container& c) {
            return std::make_shared<P::MusicManager>(*c.Resolve<Platform::AudioEngine>(),
                                                     *c.Resolve<IPreferenceRepository>(),
                                                     c.Resolve<Platform::FrameLoop>()->Clock());
        });
    // The HUD goes on the play view when its view loads; cut-ins show on their own canvas.
    scope.Bind<PlayHudHolder>().AsSelf().FromFactory([](Container&) { return std::make_shared<PlayHudHolder>(); });
    scope.Bind<P::PlayViewController>().As<IFeverOutput>().AsSelf().FromFactory([&scene](Container& c) {
        auto controller = std::make_shared<P::PlayViewController>();
        auto holder = c.Resolve<PlayHudHolder>();
        // Runs later than the factory around it, once the view exists. It captures the container
        // and the scene by reference, so both must still be there then; the holder is shared and
        // keeps the HUD after the callback ends.
        controller->SetOnViewLoaded([&c, &scene, holder](P::PlayViewController& self) {
            UIKit::UICanvas* cutins = CanvasNamed(scene, "CutinCanvas");
            // Without a cut-in canvas the HUD gets null for its controller and is attached all the
            // same.
            holder->hud = P::AttachPlayHud(c, self, self.View()->Owner(),
                                           cutins != nullptr ? cutins->RootViewController() : nullptr);
            const float scale = c.Resolve<P::PlayAccessibility>()->HudScale();
            // The groups are scaled one by one, not their root, so each grows around its own pivot
            // and keeps its place on the screen. At 1.25 a group 200 wide shows 250 wide. A scale
            // of exactly 1 is skipped, which leaves the groups' own scales untouched.
            if (scale != 1.0f && holder->hud.root != nullptr) {
                for (Platform::GameObject* group : holder->hud.root->Children()) {
                    if (auto* rect = group->GetRectTransform()) rect->SetLocalScale({scale, scale, 1.0f});
                }
            }
            // Before the music starts, every picture the play may show (notes of each kind, the
            // fever's frame and banner, the cut-ins) is read, not on the frame it first shows.
            Platform::PictureCache& pictures = c.Resolve<Platform::UIRenderer>()->Pictures();
            // Follows the HUD's attachment, so that pictures it has added below the scene's roots
            // are found too.
            for (Platform::GameObject* root : scene.RootObjects()) Platform::PreloadPictures(pictures, *root);
        });
        return controller;
    });
    const P::PlayEffectsViews effects = P::FindPlayEffectsViews(scene);
    // Capturing the local by reference works because InstallPlayScene calls this before it returns
    // and does not keep it. Were the call put off, the effects would have to be captured by value.
    InstallPlayScene(scope, [&effects](Container& s) {
        P::InstallPlayHud(s);
        P::InstallPlayEffects(s, effects);
    });

    scope.Bind<FrameSchedulerTimer>().As<P::IPlayTimer>().FromFactory(
        [](Container& c) { return std::make_shared<FrameSchedulerTimer>(*c.Resolve<Platform::FrameScheduler>()); });
    // Joins touch, keyboard and controllers to one presenter, so a press takes the same path to
    // the score whichever source it comes from.
    scope.Bind<PlayInput>().AsSelf().FromFactory([](Container& c) {
        auto input = std::make_shared<PlayInput>();
        auto highway = c.Resolve<P::ScoreViewController>();
        auto music = c.Resolve<P::MusicManager>();
        const auto flashes = c.ResolveAll<P::ILaneEffectPlayable>();
        // Only the first lane effect found is used; with none, the highway flashes alone.
        auto lanes = std::make_shared<HighwayLaneEffect>(highway, flashes.empty() ? nullptr : flashes.front());
        // The presenter keeps what it points at alive through the aliasing owner below.
        struct Held {
            std::shared_ptr<IMusicScoreUseCase> score;
            std::shared_ptr<P::MusicManager> music;
            std::shared_ptr<HighwayLaneEffect> lanes;
            // Last, so that it is destroyed first, before the objects it refers to.
            std::optional<P::InputPresenter> presenter;
        };
        auto held = std::make_shared<Held>();
        held->score = c.Resolve<IMusicScoreUseCase>();
        held->music = music;
        held->lanes = lanes;
        // The presenter takes plain references, which is why Held owns what they point at. The
        // music manager fills two of its roles.
        held->presenter.emplace(*held->score, *music, *lanes, *music);
        // Points at the presenter inside Held but shares Held's count: whoever keeps this pointer,
        // as the sequencer does, keeps the score, the music and the lanes alive too, even after
        // PlayInput is gone.
        input->presenter = std::shared_ptr<P::InputPresenter>(held, &*held->presenter);
        input->view = std::make_unique<P::InputViewController>(*input->presenter);
        auto store = c.Resolve<Platform::PreferenceStore>();
        // The key bindings are loaded once, when the input is made, so a change in the preferences
        // reaches the next play and not this one.
        input->keyboard = std::make_unique<P::KeyboardInputController>(
            *c.Resolve<Platform::Keyboard>(), *input->presenter, P::KeyBindingPreference(*store).Load());
        auto sources = c.TryResolve<PlaySceneInputs>();
        // A controller object is made in either case; without SDL's input it is given the
        // presenter alone.
        input->controllers =
            sources && sources->controllers != nullptr
                ? std::make_unique<P::GameControllerInputController>(*sources->controllers, *input->presenter)
                : std::make_unique<P::GameControllerInputController>(*input->presenter);
        return input;
    });
    scope.Bind<P::PlaySceneWireFrame>().As<P::IPlaySceneWireFrame>().AsSelf().FromFactory(
        [&scene, &inputView](Container& c) {
            P::PlaySceneWireFrame::Views views;
            // Either canvas may come back null when the scene has no root of that name.
            views.overlayCanvas = CanvasNamed(scene, "PlayCanvas");
            views.cutinCanvas = CanvasNamed(scene, "CutinCanvas");
            views.playViewController = c.Resolve<P::PlayViewController>();
            auto input = c.Resolve<PlayInput>();
            // Touch input is bound to its view only when the wire frame calls this. The copy of
            // the shared pointer keeps the input sources alive as long as the wire frame has the
            // callback.
            views.showInput = [input, &inputView] { input->view->Bind(inputView); };
            auto score = c.Resolve<IMusicScoreUseCase>();
            // Read when the intro asks for it and not now, since the session may not exist yet
            // when this factory runs.
            views.introModel = [score] { return IntroModel(*score); };
            views.sounds = c.Resolve<P::ISEPlayable>();
            views.jingle = c.Resolve<P::IJinglePlayable>();
            views.timer = c.Resolve<P::IPlayTimer>();
            // The intro waits for the stage to appear.
            if (const auto stages = c.ResolveAll<P::StageViewController>(); !stages.empty()) {
                views.stageAppear = [stage = stages.front()](std::function<void()> done) {
                    stage->Appear(std::move(done));
                };
            }
            return std::make_shared<P::PlaySceneWireFrame>(c.Resolve<P::SceneTransitioner>(),
                                                           c.Resolve<P::IApplicationiWireFrame>(), std::move(views));
        });
    scope.Bind<P::PlaySceneSequencer>().AsSelf().FromFactory([](Container& c) {
        auto highway = c.Resolve<P::ScoreViewController>();
        auto input = c.Resolve<PlayInput>();
        P::PlaySceneSequencer::Collaborators collaborators{
            c.Resolve<IDebug>(),
            c.Resolve<P::PlaySceneWireFrame>(),
            c.Resolve<IPlaySessionUseCase>(),
            c.Resolve<IMusicScoreUseCase>(),
            std::make_shared<P::MusicManagerPlayback>(*c.Resolve<P::MusicManager>()),
            input->presenter,
            c.Resolve<P::IPlayTimer>(),
            [highway] { highway->Activate(); }};
        auto sequencer = std::make_shared<P::PlaySceneSequencer>(std::move(collaborators));
        auto wireFrame = c.Resolve<P::PlaySceneWireFrame>();
        // One sequencer fills all four delegate roles. It goes in as a plain pointer because the
        // sequencer itself was given the wire frame by shared pointer: a shared pointer back would
        // keep the two alive for good.
        wireFrame->SetDelegates({sequencer.get(), sequencer.get(), sequencer.get(), sequencer.get()});
        // The delegates are set in this factory, so a wire frame or play view resolved without the
        // sequencer has none yet.
        c.Resolve<P::PlayViewController>()->SetDelegate(sequencer.get());
        return sequencer;
    });
    scope.Bind<PlayFrameStep>().AsSelf().FromFactory([&inputView](Container& c) {
        auto music = c.Resolve<P::MusicManager>();
        auto step =
            std::make_shared<PlayFrameStep>(music, c.Resolve<IMusicScoreUseCase>(), c.Resolve<P::PlaySceneSequencer>(),
                                            c.Resolve<Platform::FrameLoop>());
        // No simulated player without an input for it to write to; the step then stops after the
        // sequencer's part.
        if (auto sources = c.TryResolve<PlaySceneInputs>(); sources && sources->autoplay.input) {
            auto score = c.Resolve<IMusicScoreUseCase>();
            auto renderer = c.Resolve<Platform::UIRenderer>();
            // Put off until the step first needs the player: by then the chart has been made, and
            // the lanes are measured at the screen size of that moment.
            step->SetAutoplay([score, renderer, sources, &inputView] {
                return std::make_unique<InputAutoplayer>(*score->GetScore(), *sources->autoplay.input,
                                                         LaneCentres(inputView, *renderer));
            });
        }
        return step;
    });
    // Stays below the frame step's binding: moved above it, the highway would move its notes
    // before the same frame's judgements are in.
    BindHighway(scope, scoreView);
}

}  // namespace Velmora::AppMain
