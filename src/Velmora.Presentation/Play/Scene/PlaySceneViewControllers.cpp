/*
 * Controllers for the overlays shown around a play: each picks its view template by name and
 * starts the view's animations from the appear and disappear hooks. Apart from the intro, which
 * just fills its view from a model, they report to a delegate, either straight from a button or
 * once an animation or a timer has run out. Delegates, sound players and the timer are held by
 * reference, so they must outlive the controller. Each override runs the base class hook first.
 */
#include "Velmora.Presentation/Play/Scene/PlaySceneViewControllers.h"

#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Velmora.Presentation/Audio/IJinglePlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Play/Scene/IPlayTimer.h"

namespace Velmora::Presentation {

GameIntroViewController::GameIntroViewController(GameIntroViewModel model) : model_(std::move(model)) {
    SetTemplateName("GameIntroView");
}

// The model waits in the controller until here because the view's parts do not exist earlier. A
// part the template leaves out is null and is skipped.
void GameIntroViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    GameIntroView* view = ActualView();
    if (view->songTitle != nullptr) view->songTitle->SetText(model_.SongTitle);
    // An empty path leaves whatever sprite the template came with.
    if (view->albumArt != nullptr && !model_.AlbumArtAssetPath.empty())
        view->albumArt->SetSprite(model_.AlbumArtAssetPath);
    // The difficulty's number is the index of its badge, so the badge list must keep the enum's
    // order: a value of 1 leaves badge 1 on and turns 0 and 2 off. A value past the end would hide
    // them all.
    const auto shown = static_cast<std::size_t>(model_.Difficulty);
    for (std::size_t i = 0; i < view->difficultyBadges.size(); ++i) {
        if (view->difficultyBadges[i] != nullptr) view->difficultyBadges[i]->Owner().SetActive(i == shown);
    }
}

void GameIntroViewController::ViewWillDisappear(bool animated) {
    UIViewController::ViewWillDisappear(animated);
    if (animated) ActualView()->Animate("disappear", {});
}

GamePauseViewController::GamePauseViewController(IGamePauseViewDelegate& delegate, ISEPlayable& sounds)
    : delegate_(delegate), sounds_(sounds) {
    SetTemplateName("GamePauseView");
    RegisterAction("OnResume", [this] { Resume(false); });
    // Retry and retire are dropped once a resume has begun, since that resume will end in
    // OnResume.
    RegisterAction("OnRetry", [this] {
        if (!resuming_) delegate_.OnRetry();
    });
    RegisterAction("OnRetire", [this] {
        if (!resuming_) delegate_.OnRetire();
    });
}

void GamePauseViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    // Plays whatever `animated` says: the wire frame presents this card unanimated and leaves the
    // entrance to the card itself.
    ActualView()->Animate("appear", {});
}

void GamePauseViewController::Resume(bool fromBackKey) {
    if (resuming_) return;
    // Never set back to false: a controller serves one resume, and the next pause makes a new one.
    resuming_ = true;
    if (fromBackKey) sounds_.PlayTap();
    GamePauseView* view = ActualView();
    if (view->buttons != nullptr) view->buttons->Owner().SetActive(false);
    // The captured shared pointer keeps this controller alive until the animation ends, even if
    // its owner lets go of it meanwhile.
    view->Animate("resume", [this, keep = shared_from_this()] { delegate_.OnResume(); });
}

GameOverViewController::GameOverViewController(IGameOverViewDelegate& delegate) : delegate_(delegate) {
    SetTemplateName("GameOverView");
    RegisterAction("OnRetry", [this] { delegate_.OnRetry(); });
    RegisterAction("OnRetire", [this] { delegate_.OnRetire(); });
}

void GameOverViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    View()->Animate("appear", {});
}

GameFullComboViewController::GameFullComboViewController(IGameFullComboViewDelegate& delegate, ISEPlayable& sounds,
                                                         bool allFantastic)
    : delegate_(delegate), sounds_(sounds) {
    // The flag changes the template alone; the sound, the animation trigger and the dismissal are
    // the same for both.
    SetTemplateName(allFantastic ? "GameAllFantasticView" : "GameFullComboView");
}

void GameFullComboViewController::ViewDidAppear() {
    UIViewController::ViewDidAppear();
    // A view can appear more than once; the flag keeps the sound, the animation and the delegate
    // call to a single run.
    if (animated_) return;
    animated_ = true;
    sounds_.PlaySE(SystemCue::FullCombo);
    // The steps are chained: the animation ends, then the dismissal runs, and when that completes
    // the delegate hears of it. `keep` is passed on to the inner callback so the controller lasts
    // through both waits.
    View()->Animate("Animate", [this, keep = shared_from_this()] {
        Dismiss(true, [this, keep] { delegate_.GameComboDisplayEnd(); });
    });
}

GameClearViewController::GameClearViewController(IGameClearViewDelegate& delegate, IJinglePlayable& jingle,
                                                 IPlayTimer& timer)
    : delegate_(delegate), jingle_(jingle), timer_(timer) {
    SetTemplateName("GameClearView");
}

void GameClearViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    View()->Animate("appear", {});
    // The jingle gets an empty callback because its length does not matter here: the sequence ends
    // ShowSeconds (5.0) after this call, however long the jingle or the animation takes.
    jingle_.PlayGameClear({});
    wait_ = timer_.After(ShowSeconds, [this] { delegate_.GameClearViewSequenceEnd(); });
}

}  // namespace Velmora::Presentation
