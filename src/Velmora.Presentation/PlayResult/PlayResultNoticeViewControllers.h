#pragma once

#include <memory>

#include "Platform/Inject/Container.h"
#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/PlayResult/IPlayResultDelegates.h"
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViews.h"

namespace Velmora::Presentation {

// Where the result screens' templates are; the bundle learns of them before the first is made.
inline constexpr std::string_view kPlayResultViewRepository = "UI/PlayResult/PlayResultViews";
void AddPlayResultViews();

// Each notice sounds the unlock when it has appeared and answers one tap.
class PlayResultCharacterUnlockViewController final : public UIKit::UIViewController<PlayResultCharacterUnlockView> {
public:
    PlayResultCharacterUnlockViewController(PlayResultUnlockCharacterViewModel unlock,
                                            std::shared_ptr<IPlayResultCharacterUnlockViewDelegate> viewDelegate);
    void ViewDidLoad() override;
    void ViewDidAppear() override;
    // Offers the change to the new character; the presenter closes the notice.
    void OnTap();

    const PlayResultUnlockCharacterViewModel& Unlock() const { return unlock_; }

private:
    PlayResultUnlockCharacterViewModel unlock_;
    std::shared_ptr<IPlayResultCharacterUnlockViewDelegate> viewDelegate_;
};

class PlayResultStageUnlockViewController final : public UIKit::UIViewController<PlayResultStageUnlockView> {
public:
    PlayResultStageUnlockViewController(PlayResultUnlockStageViewModel unlock,
                                        std::shared_ptr<IPlayResultViewDelegate> viewDelegate);
    void ViewDidLoad() override;
    void ViewDidAppear() override;
    // The next notice comes up, and this one goes.
    void OnTap();

    const PlayResultUnlockStageViewModel& Unlock() const { return unlock_; }

private:
    PlayResultUnlockStageViewModel unlock_;
    std::shared_ptr<IPlayResultViewDelegate> viewDelegate_;
    bool tapped_ = false;
};

class PlayResultUnitCompleteViewController final : public UIKit::UIViewController<PlayResultUnitCompleteView> {
public:
    explicit PlayResultUnitCompleteViewController(std::shared_ptr<IPlayResultUnitCompleteViewDelegate> viewDelegate);
    void ViewDidAppear() override;
    // The next notice (none is left), the completion stored, then it goes.
    void OnTap();

private:
    std::shared_ptr<IPlayResultUnitCompleteViewDelegate> viewDelegate_;
    bool tapped_ = false;
};

// The unit-complete screen for any scene: its delegate is the scene's
// IPlayResultUnitCompleteViewDelegate, or, where none is bound (the home scene's character
// select), one that does nothing, so a tap only closes it.
std::shared_ptr<UIKit::UIViewController<>> MakeUnitCompleteViewController(Platform::Container& scene);

}  // namespace Velmora::Presentation
