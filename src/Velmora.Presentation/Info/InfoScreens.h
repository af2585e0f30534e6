#pragma once

#include <memory>

#include "UIKit/UIViewController.h"

namespace Velmora::Presentation {

class IReleaseNoteViewDelegate;
class ITutorialViewDelegate;

// The side screens as the menus show them, each made afresh.
// The licence list (no collaborators).
std::shared_ptr<UIKit::UIViewController<>> MakeLicenseViewController();
// The terms to read again, closed by their OK.
std::shared_ptr<UIKit::UIViewController<>> MakeTermsOfUseViewController();
// The paged tutorial; `delegate` (may be null) hears when it is closed.
std::shared_ptr<UIKit::UIViewController<>> MakeTutorialViewController(ITutorialViewDelegate* delegate = nullptr);
// The release notes; `delegate` hands them over the first time the screen loads.
std::shared_ptr<UIKit::UIViewController<>> MakeReleaseNoteViewController(IReleaseNoteViewDelegate* delegate);

}  // namespace Velmora::Presentation
