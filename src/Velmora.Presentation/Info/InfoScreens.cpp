/*
 * Creates the information screens behind the common UIViewController type, so callers need not
 * include the concrete controllers. Each call returns a new instance.
 */
#include "Velmora.Presentation/Info/InfoScreens.h"

#include "Velmora.Presentation/Info/LicenseViewController.h"
#include "Velmora.Presentation/Info/ReleaseNoteViewController.h"
#include "Velmora.Presentation/Info/TermsViewController.h"
#include "Velmora.Presentation/Tutorial/TutorialViewController.h"

namespace Velmora::Presentation {

std::shared_ptr<UIKit::UIViewController<>> MakeLicenseViewController() {
    return std::make_shared<LicenseViewController>();
}

std::shared_ptr<UIKit::UIViewController<>> MakeTermsOfUseViewController() {
    // The terms screen gets a presenter of its own here, where the tutorial and release note
    // screens take a delegate from the caller.
    return std::make_shared<TermsViewController>(std::make_shared<TermsOfUsePresenter>());
}

// The delegate is passed on as a bare pointer, and ownership stays with the caller.
std::shared_ptr<UIKit::UIViewController<>> MakeTutorialViewController(ITutorialViewDelegate* delegate) {
    return std::make_shared<TutorialViewController>(delegate);
}

std::shared_ptr<UIKit::UIViewController<>> MakeReleaseNoteViewController(IReleaseNoteViewDelegate* delegate) {
    return std::make_shared<ReleaseNoteViewController>(delegate);
}

}  // namespace Velmora::Presentation
