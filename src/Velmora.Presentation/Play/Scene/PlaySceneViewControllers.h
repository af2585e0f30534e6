#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Domain/Entities/GameDifficulty.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViewDelegates.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViews.h"

namespace Velmora::Presentation {

class IPlayTimer;
class ISEPlayable;
class IJinglePlayable;

struct GameIntroViewModel {
    std::string AlbumArtAssetPath;
    GameDifficulty Difficulty = GameDifficulty::Normal;
    std::string SongTitle;
};

// The controllers of the play scene's overlays. Each is made when shown and dropped when
// dismissed; the view's own animations run on the triggers the template's state machine knows.
class GameIntroViewController final : public UIKit::UIViewController<GameIntroView> {
public:
    explicit GameIntroViewController(GameIntroViewModel model);
    void ViewDidLoad() override;
    void ViewWillDisappear(bool animated) override;

private:
    GameIntroViewModel model_;
};

class GamePauseViewController final : public UIKit::UIViewController<GamePauseView> {
public:
    GamePauseViewController(IGamePauseViewDelegate& delegate, ISEPlayable& sounds);
    void ViewWillAppear(bool animated) override;
    // The resume button, or the back key (which also sounds the tap): hides the buttons, plays
    // "resume", then tells the delegate. Ignored while a resume runs.
    void Resume(bool fromBackKey);
    bool IsResuming() const { return resuming_; }

private:
    IGamePauseViewDelegate& delegate_;
    ISEPlayable& sounds_;
    bool resuming_ = false;
};

class GameOverViewController final : public UIKit::UIViewController<UIKit::UIView> {
public:
    explicit GameOverViewController(IGameOverViewDelegate& delegate);
    void ViewWillAppear(bool animated) override;
    IGameOverViewDelegate& Delegate() { return delegate_; }

private:
    IGameOverViewDelegate& delegate_;
};

class GameFullComboViewController final : public UIKit::UIViewController<UIKit::UIView> {
public:
    GameFullComboViewController(IGameFullComboViewDelegate& delegate, ISEPlayable& sounds, bool allFantastic);
    void ViewDidAppear() override;

private:
    IGameFullComboViewDelegate& delegate_;
    ISEPlayable& sounds_;
    bool animated_ = false;
};

class GameClearViewController final : public UIKit::UIViewController<UIKit::UIView> {
public:
    static constexpr double ShowSeconds = 5.0;
    GameClearViewController(IGameClearViewDelegate& delegate, IJinglePlayable& jingle, IPlayTimer& timer);
    void ViewWillAppear(bool animated) override;

private:
    IGameClearViewDelegate& delegate_;
    IJinglePlayable& jingle_;
    IPlayTimer& timer_;
    Foundation::Subscription wait_;
};

}  // namespace Velmora::Presentation
