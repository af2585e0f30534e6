#pragma once

#include <functional>
#include <memory>

#include "Platform/Inject/Container.h"
#include "UIKit/UIViewController.h"

namespace Velmora::Presentation {

// Makes one of the screens the home scene shows, afresh each time, its collaborators injected
// from the home scene's scope.
using ScreenFactory = std::function<std::shared_ptr<UIKit::UIViewController<>>(Platform::Container& scene)>;

// The screens the home scene's wire frame makes, bound in the home scene's scope by its
// composition root. A screen with no factory is not built yet: the wire frame says so with the
// not-implemented alert instead of showing it.
struct HomeScreens {
    ScreenFactory musicSelect;
    ScreenFactory characterSelect;
    std::function<std::shared_ptr<UIKit::UIViewController<>>(Platform::Container& scene, int mstCharVariantId)>
        characterPortrait;
    ScreenFactory preferences;
    ScreenFactory musicStageAchievement;
    ScreenFactory license;
    ScreenFactory tutorial;
    ScreenFactory termsOfUse;
    ScreenFactory releaseNote;
    ScreenFactory unitComplete;
};

}  // namespace Velmora::Presentation
