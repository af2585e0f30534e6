/*
 * Shows the prologue's terms screen and attention alert, and sends the back key to whichever is
 * up, trying the terms first. Attach has to run before ShowTermOfUse, which throws otherwise.
 * Backing out of the terms restarts the application, while on the alert it counts as OK.
 */
#include "Velmora.Presentation/Scenes/PrologueSceneWireFrame.h"

#include <stdexcept>

#include "UIKit/UICanvas.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Info/TermsViewController.h"

namespace Velmora::Presentation {

void PrologueSceneWireFrame::Attach(UIKit::UICanvas& canvas, ITermsAgreeSequence& termsAgreeSequence) {
    canvas_ = &canvas;
    termsAgreeSequence_ = &termsAgreeSequence;
}

void PrologueSceneWireFrame::ShowTermOfUse() {
    if (canvas_ == nullptr || termsAgreeSequence_ == nullptr)
        throw std::logic_error("the prologue's wire frame has no canvas to show the terms on");
    termsViewController_ = std::make_shared<TermsViewController>(
        std::make_shared<TermsOfUseAgreementPresenter>(application, *termsAgreeSequence_));
    canvas_->RootViewController()->PresentModally(termsViewController_, true);
}

void PrologueSceneWireFrame::ShowAttention(std::function<void()> onOK) {
    // Kept in a member because the button's action captures only this object, which must outlive
    // the alert.
    onAttentionOK_ = std::move(onOK);
    SystemAlert alert;
    alert.title = LocalizeHelper::Get("app_attention_title");
    alert.message = LocalizeHelper::Get("app_attention_body");
    // Its one button is also what the back key answers.
    alert.actions.push_back({LocalizeHelper::Get("common_ok"), UIAlertActionStyle::Cancel, [this] {
                                 if (onAttentionOK_) onAttentionOK_();
                             }});
    alert.enableEscape = true;
    attention_ = alerts_->Present(std::move(alert));
}

void PrologueSceneWireFrame::Back() {
    // While the terms screen is still animating in or out, the press does not dismiss it.
    if (termsViewController_ && termsViewController_->IsViewLoaded() && !termsViewController_->IsBeingPresented() &&
        !termsViewController_->IsBeingDismissed()) {
        se_->PlayTap();
        // The completion holds its own copy, so the restart does not depend on this object.
        auto app = application;
        termsViewController_->Dismiss(true, [app] { app->Restart(); });
        termsViewController_.reset();
        return;
    }
    if (attention_ && attention_->IsShown()) {
        se_->PlayTap();
        // Index 0 is the OK action, the only one in the list.
        attention_->Choose(0);
    }
}

}  // namespace Velmora::Presentation
