#pragma once

#include <memory>

#include "UIKit/UIViewController.h"

namespace Platform {
class Container;
class GameObject;
}  // namespace Platform

namespace Velmora::Presentation {

class ComboViewController;
class HitPointViewController;
class GameScoreViewController;
class GameScoreRankViewController;

// The play HUD in two calls from the play scene.
//
// InstallPlayHud, while the scene's scope is composed (before the music score use case is
// made): binds ComboPresenter (IComboOutput), FeverPresenter (IFeverOutput), the skill
// presenter (ISkillPresenter: CutinPresenter when the preference CutInEnabled is on, else
// NoCutInSkillPresenter), PlayPresenter and GameScoreRankPresenter (ticked every frame). It needs
// in the scope IMusicScoreUseCase, IMusicTimeProvider, IPlayingSEPlayable,
// IPreferenceRepository, Platform::FrameLoop and Platform::TemplateLoader.
void InstallPlayHud(Platform::Container& scene);

// What AttachPlayHud made; the play view controller holds the controllers as its children.
struct PlayHud {
    Platform::GameObject* root = nullptr;
    std::shared_ptr<HitPointViewController> hitPoint;
    std::shared_ptr<GameScoreViewController> gameScore;
    std::shared_ptr<GameScoreRankViewController> gameScoreRank;
    std::shared_ptr<ComboViewController> combo;
    // The parts of the HUD the fever gauge, the banner and (without a cut-in host) the cut-ins
    // are shown in.
    std::shared_ptr<UIKit::UIViewController<>> feverHost;
    std::shared_ptr<UIKit::UIViewController<>> cutinHost;
};

// Instantiates "Play/Hud/PlayHud" under `parent` (the play view's object), gives the life, score,
// score-rank and combo view controllers their parts of it as views, adds them as children of
// `playViewController` and calls their ViewDidLoad. Fever views show in the HUD's fever slot;
// cut-ins show from `cutinHost` (the cut-in canvas's root controller) or, without one, in the
// HUD's own cut-in layer under its counters.
PlayHud AttachPlayHud(Platform::Container& scene, UIKit::UIViewController<>& playViewController,
                      Platform::GameObject& parent, std::shared_ptr<UIKit::UIViewController<>> cutinHost = nullptr);

}  // namespace Velmora::Presentation
