/*
 * Puts the title screen on the scene's canvas and passes the back key to the context controller.
 * Attach has to run before ShowTitle, which throws without a canvas or a living title screen.
 */
#include "Velmora.Presentation/Scenes/TitleSceneWireFrame.h"

#include <stdexcept>

#include "UIKit/UICanvas.h"
#include "Velmora.Presentation/Title/TitleViewController.h"

namespace Velmora::Presentation {

void TitleSceneWireFrame::Attach(UIKit::UICanvas& canvas, std::shared_ptr<TitleViewController> titleViewController) {
    canvas_ = &canvas;
    titleViewController_ = std::move(titleViewController);
}

void TitleSceneWireFrame::ShowTitle() {
    const auto title = titleViewController_.lock();
    if (canvas_ == nullptr || !title)
        throw std::logic_error("the title scene's wire frame has no canvas or title screen");
    // Made only after the check above, so a failed call leaves Back and TitleShown as they were.
    contextController_ = std::make_unique<UIKit::StackedContextController>(*application, *se_);
    canvas_->RootViewController()->Show(title, false);
}

void TitleSceneWireFrame::Back() {
    if (contextController_) contextController_->Backward();
}

}  // namespace Velmora::Presentation
