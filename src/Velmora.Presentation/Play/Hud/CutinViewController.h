#pragma once

#include <memory>

#include "UIKit/UIViewController.h"
#include "Velmora.Presentation/Play/Hud/CutinView.h"
#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora::Presentation {

// One skill cut-in: its template's "appear" then "disappear", then it is gone. Each type has a
// template of its own ("CutinViewLeft", "CutinViewRight", "CutinViewCenter").
class CutinViewController final : public UIKit::UIViewController<CutinView> {
public:
    explicit CutinViewController(std::shared_ptr<ICutinViewDelegate> source) : source_(std::move(source)) {}

    CutinViewType Type() const { return type_; }
    void SetType(CutinViewType type);

    void ViewDidLoad() override;
    void ViewDidAppear() override;

private:
    std::shared_ptr<ICutinViewDelegate> source_;
    CutinViewType type_ = CutinViewType::Center;
};

}  // namespace Velmora::Presentation
