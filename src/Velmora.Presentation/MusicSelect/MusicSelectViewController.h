#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/MusicSelect/IMusicSelectViewDelegate.h"
#include "Velmora.Presentation/MusicSelect/MusicCollectionInterfaces.h"
#include "Velmora.Presentation/MusicSelect/MusicSelectView.h"

namespace Platform {
class FocusNavigator;
class FrameScheduler;
class Keyboard;
struct KeyEvent;
}  // namespace Platform

namespace Velmora::Presentation {

// The home's root screen: turns the wheel, shows the selected stage, plays its preview and
// starts the play of the chosen difficulty.
class MusicSelectViewController final : public UIKit::UIViewController<MusicSelectView>,
                                        public IMusicCollectionViewDataSource,
                                        public IMusicCollectionViewDelegate {
public:
    static constexpr double PreviewDelaySeconds = 0.3;

    struct Collaborators {
        std::shared_ptr<IMusicSelectViewDelegate> viewDelegate;
        std::shared_ptr<IBGMPlayable> bgm;
        std::shared_ptr<ISEPlayable> se;
        Platform::FrameScheduler* scheduler = nullptr;
        // Arrow keys turn the wheel and Enter starts, while this screen is the one shown.
        Platform::Keyboard* keyboard = nullptr;
        // True while something above the screen (an alert) takes the keys.
        std::function<bool()> keysBlocked;
        // The keyboard's focus over the buttons: the wheel's keys take it back from them.
        Platform::FocusNavigator* focus = nullptr;
        ISpriteCacheManagement* spriteCache = nullptr;
    };

    explicit MusicSelectViewController(Collaborators collaborators);

    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear() override;
    void ViewWillDisappear(bool animated) override;

    int NumberOfItems() override { return static_cast<int>(items.size()); }
    int SelectedIndex() override;
    MusicCollectionCell& CellForItemAtIndex(int index) override;
    void DidSelectItemAtIndex(int index) override;

    void SelectVariant(GameDifficulty difficulty);
    void OnPlayButton();
    void OnNormalButton() { OnDifficultyButton(GameDifficulty::Normal); }
    void OnWizardButton() { OnDifficultyButton(GameDifficulty::Wizard); }
    void OnUnitimateButton() { OnDifficultyButton(GameDifficulty::Ultimate); }

    const std::optional<MusicStageSelectItem>& SelectedItem() const { return selectedItem; }
    const std::optional<MusicStageVariantSelectItem>& SelectedVariant() const { return selectedVariant; }
    GameDifficulty CurrentDifficulty() const { return currentDifficulty; }

private:
    void OnDifficultyButton(GameDifficulty difficulty);
    void FillDetail();
    void ShowPlayButton();
    void StartPreview();
    void OnKey(const Platform::KeyEvent& key);

    std::shared_ptr<IMusicSelectViewDelegate> viewDelegate;
    std::shared_ptr<IBGMPlayable> bgm;
    std::shared_ptr<ISEPlayable> se;
    Platform::FrameScheduler* scheduler_;
    Platform::Keyboard* keyboard_;
    Platform::FocusNavigator* focus_;
    std::function<bool()> keysBlocked_;
    ISpriteCacheManagement* spriteCache_;
    std::vector<MusicStageSelectItem> items;
    std::vector<MusicStageVariantSelectItem> variantItems;
    std::optional<MusicStageSelectItem> selectedItem;
    std::optional<MusicStageVariantSelectItem> selectedVariant;
    GameDifficulty currentDifficulty = GameDifficulty::Normal;
    bool shown_ = false;
    // A play is being started: further presses would create a second play.
    bool starting_ = false;
    Foundation::CompositeSubscription keys_;
    Foundation::Subscription focusClear_;
    Foundation::CompositeSubscription disposable;
};

}  // namespace Velmora::Presentation
