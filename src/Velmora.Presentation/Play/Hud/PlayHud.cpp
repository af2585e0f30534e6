#include "Velmora.Presentation/Play/Hud/PlayHud.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/FrameLoop.h"
#include "Platform/Inject/Container.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Templates/TemplateLoader.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.Domain/Master/IMstCharacterVariant.h"
#include "Velmora.Domain/Repositories/IPreferenceRepository.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Hud/ComboPresenter.h"
#include "Velmora.Presentation/Play/Hud/ComboViewController.h"
#include "Velmora.Presentation/Play/Hud/CutinPresenter.h"
#include "Velmora.Presentation/Play/Hud/CutinViewController.h"
#include "Velmora.Presentation/Play/Hud/FeverPresenter.h"
#include "Velmora.Presentation/Play/Hud/FeverViewControllers.h"
#include "Velmora.Presentation/Play/Hud/GameScoreRankPresenter.h"
#include "Velmora.Presentation/Play/Hud/GameScoreRankView.h"
#include "Velmora.Presentation/Play/Hud/GameScoreViewController.h"
#include "Velmora.Presentation/Play/Hud/HitPointViewController.h"
#include "Velmora.Presentation/Play/Hud/PlayPresenter.h"

namespace Velmora::Presentation {

using Platform::Container;

namespace {

constexpr std::string_view kHudTemplate = "Play/Hud/PlayHud";
// The templates the HUD shows on demand: the fever gauge and banner, the three cut-ins.
constexpr std::string_view kHudViews = "Play/Hud/HudViews";

template <class V>
V& PartOf(Platform::GameObject& hud, std::string_view what) {
    V* view = hud.GetComponentInChildren<V>(true);
    if (view == nullptr)
        throw std::runtime_error(std::string(kHudTemplate) + ": no " + std::string(V::TypeName) + " for the " +
                                 std::string(what));
    return *view;
}

// A controller for a part of the HUD, made a child of the play view controller with its view
// already there, so it loads at once.
template <class C, class V>
std::shared_ptr<C> Adopt(std::shared_ptr<C> controller, V& view, UIKit::UIViewController<>& parent) {
    controller->SetView(&view);
    parent.AddChild(controller);
    controller->ViewDidLoad();
    return controller;
}

std::shared_ptr<UIKit::UIViewController<>> Slot(Platform::GameObject& hud, std::string_view path,
                                                UIKit::UIViewController<>& parent) {
    Platform::GameObject* object = hud.Find(path);
    auto* view = object != nullptr ? object->GetComponent<UIKit::UIView>() : nullptr;
    if (view == nullptr) throw std::runtime_error(std::string(kHudTemplate) + ": no view at " + std::string(path));
    auto slot = std::make_shared<UIKit::UIViewController<>>();
    slot->SetView(view);
    parent.AddChild(slot);
    return slot;
}

// Shows the HUD's coming-and-going views, too faint to see, for the first frame it draws, then
// hides them: what the renderer makes on a view's first drawing is made before play. The HUD is
// attached when the play view loads, which may be while that view is still transparent (its
// canvas not yet shown): the frames are counted from when the HUD can be seen at all.
class HudOverlayWarmUp final : public Platform::Reflected<HudOverlayWarmUp, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "HudOverlayWarmUp";

    void Begin(std::vector<std::weak_ptr<IHudOverlay>> overlays) {
        overlays_ = std::move(overlays);
        for (const auto& overlay : overlays_)
            if (auto shown = overlay.lock()) shown->BeginWarmUp();
        lateUpdates_ = 2;  // this frame's, before the drawing, and the next one's
    }

protected:
    void LateUpdate() override {
        if (lateUpdates_ == 0 || !Drawn() || --lateUpdates_ > 0) return;
        for (const auto& overlay : overlays_)
            if (auto shown = overlay.lock()) shown->EndWarmUp();
        SetEnabled(false);
    }

private:
    // Nothing under a group of no opacity is drawn.
    bool Drawn() const {
        for (const Platform::GameObject* object = &Owner(); object != nullptr; object = object->Parent()) {
            if (const auto* group = object->GetComponent<Platform::CanvasGroup>(); group && group->Alpha() <= 0.0f)
                return false;
        }
        return true;
    }

    std::vector<std::weak_ptr<IHudOverlay>> overlays_;
    int lateUpdates_ = 0;
};

}  // namespace

void InstallPlayHud(Container& scene) {
    scene.Bind<ComboPresenter>().As<IComboOutput, IComboViewModelSource>().AsSelf();
    scene.Bind<PlayPresenter>().As<IHitPointViewDelegate, IFeverGaugeViewDelegate>().AsSelf().FromFactory(
        [](Container& c) {
            return std::make_shared<PlayPresenter>(c.Resolve<IPlaySessionRepository>(),
                                                   c.Resolve<IMusicTimeProvider>());
        });
    scene.Bind<GameScoreRankPresenter>().As<IGameScoreRankPresenter>().AsSelf().FromFactory(
        [](Container& c) { return std::make_shared<GameScoreRankPresenter>(c.Resolve<IPlaySessionRepository>()); });
    scene.Bind<FeverPresenter>().As<IFeverOutput>().AsSelf().FromFactory([](Container& c) {
        // The gauge's source is resolved when a chance opens: the play presenter needs the use
        // case, which needs this presenter.
        Container* scope = &c;
        return std::make_shared<FeverPresenter>(
            [scope] { return std::make_shared<FeverChanceViewController>(scope->Resolve<IFeverGaugeViewDelegate>()); },
            [] { return std::make_shared<FeverEntryViewController>(); }, c.Resolve<IPlayingSEPlayable>());
    });
    if (scene.Resolve<IPreferenceRepository>()->CutInEnabled()) {
        scene.Bind<CutinPresenter>().As<ISkillPresenter, ICutinViewDelegate>().AsSelf().FromFactory([](Container& c) {
            Container* scope = &c;
            const auto loop = c.Resolve<Platform::FrameLoop>();
            auto factory = [scope](CutinViewType type) {
                auto controller = std::make_shared<CutinViewController>(scope->Resolve<ICutinViewDelegate>());
                controller->SetType(type);
                return controller;
            };
            return std::make_shared<CutinPresenter>(
                [scope] {
                    const auto character = scope->Resolve<IMusicScoreUseCase>()->GetCharacterInfomation();
                    return character ? character->CutinAssetPath() : std::string();
                },
                factory, [loop] { return loop->Time().FrameCount(); });
        });
    } else {
        scene.Bind<NoCutInSkillPresenter>().As<ISkillPresenter>().AsSelf();
    }
}

PlayHud AttachPlayHud(Container& scene, UIKit::UIViewController<>& playViewController, Platform::GameObject& parent,
                      std::shared_ptr<UIKit::UIViewController<>> cutinHost) {
    UIKit::UIViewBundle::Main().AddRepository(kHudViews);
    PlayHud hud;
    hud.root = &parent.AddChild(scene.Resolve<Platform::TemplateLoader>()->Instantiate(kHudTemplate));
    Platform::GameObject& root = *hud.root;

    hud.hitPoint = Adopt(std::make_shared<HitPointViewController>(scene.Resolve<IHitPointViewDelegate>()),
                         PartOf<HitPointView>(root, "life bar"), playViewController);
    hud.gameScore = Adopt(std::make_shared<GameScoreViewController>(scene.Resolve<IGameScoreRankPresenter>()),
                          PartOf<GameScoreView>(root, "score"), playViewController);
    hud.gameScoreRank = Adopt(std::make_shared<GameScoreRankViewController>(scene.Resolve<IGameScoreRankPresenter>()),
                              PartOf<GameScoreRankView>(root, "rank gauge"), playViewController);
    hud.combo = Adopt(std::make_shared<ComboViewController>(scene.Resolve<IComboViewModelSource>()),
                      PartOf<ComboView>(root, "combo"), playViewController);

    hud.feverHost = Slot(root, "SafeArea/FeverSlot", playViewController);
    hud.cutinHost = cutinHost ? std::move(cutinHost) : Slot(root, "CutinLayer", playViewController);
    // The views that come and go are made now, once, and only shown and hidden in play.
    std::vector<std::weak_ptr<IHudOverlay>> overlays;
    const auto fever = scene.Resolve<FeverPresenter>();
    fever->SetHost(*hud.feverHost);
    overlays.emplace_back(fever->FeverChance());
    overlays.emplace_back(fever->FeverEntry());
    if (auto cutins = scene.TryResolve<CutinPresenter>()) {
        cutins->SetHost(*hud.cutinHost);
        for (CutinViewType type : {CutinViewType::Right, CutinViewType::Left, CutinViewType::Center})
            overlays.emplace_back(cutins->Cutin(type));
    }
    // The play view's own fever decoration, when the HUD is attached to it.
    if (auto own = std::dynamic_pointer_cast<IHudOverlay>(playViewController.shared_from_this()))
        overlays.emplace_back(own);
    root.AddComponent<HudOverlayWarmUp>().Begin(std::move(overlays));
    return hud;
}

}  // namespace Velmora::Presentation
