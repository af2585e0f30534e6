#pragma once

#include <memory>

#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"
#include "Velmora.Presentation/Play/Hud/HudOverlayController.h"

namespace Velmora::Presentation {

// One kind of skill cut-in: each showing is its template's "appear" then "disappear", and it
// hides again. Each type has a template of its own ("CutinViewLeft", "CutinViewRight",
// "CutinViewCenter").
class CutinViewController final : public HudOverlayController<CutinView> {
public:
    // The source is not kept alive by the controller: it is the presenter that keeps this one.
    explicit CutinViewController(const std::shared_ptr<ICutinViewDelegate>& source) : source_(source) {}

    CutinViewType Type() const { return type_; }
    void SetType(CutinViewType type);

    void ViewDidLoad() override;

protected:
    void DidAppearInHud() override { Withdraw(true); }

private:
    std::weak_ptr<ICutinViewDelegate> source_;
    CutinViewType type_ = CutinViewType::Center;
};

}  // namespace Velmora::Presentation
