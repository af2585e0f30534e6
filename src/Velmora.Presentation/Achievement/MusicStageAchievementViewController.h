#pragma once

#include <memory>
#include <string>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/Collection/IUICollectionViewDataSource.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementPresenter.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementView.h"

namespace Platform {
class Keyboard;
struct KeyEvent;
}  // namespace Platform

namespace Velmora::Presentation {

// The record book's screen and its list's data source. Arrow keys, Page Up/Down and Home/End
// scroll the list as the wheel and a drag do.
class MusicStageAchievementViewController : public UIKit::UIViewController<MusicStageAchievementView>,
                                            public UIKit::IUICollectionViewDataSource {
public:
    explicit MusicStageAchievementViewController(std::shared_ptr<IMusicStageAchievementViewDelegate> viewDelegate,
                                                 Platform::Keyboard* keyboard = nullptr);

    void ViewDidLoad() override;
    // What the view and the keys were followed for goes with the view.
    void ViewDidUnload() override;
    std::string ControllerTypeName() const override {
        return "Velmora::Presentation::MusicStageAchievementViewController";
    }

    int NumberOfItemsInSection(UIKit::UICollectionView& view, int section) override;
    UIKit::UICollectionViewCell* CellForItemAtIndexPath(UIKit::UICollectionView& view,
                                                        UIKit::UIIndexPath indexPath) override;

    const IMusicStageAchievementViewModel* ViewModel() const { return viewModel.get(); }

private:
    void OnKey(const Platform::KeyEvent& key);

    std::shared_ptr<IMusicStageAchievementViewDelegate> viewDelegate;
    std::shared_ptr<IMusicStageAchievementViewModel> viewModel;
    Platform::Keyboard* keyboard_;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Velmora::Presentation
