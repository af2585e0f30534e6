#pragma once

#include <string_view>

#include "UIKit/UIContainerView.h"
#include "UIKit/UIView.h"

namespace UIKit {

// The busy indicator: its indicator turns clockwise while it animates and, by default, is
// hidden while it does not. Animating is the component being enabled. It turns on the
// unscaled frame time, so it keeps turning while the game is paused.
class UIActivityIndicatorView : public Platform::Reflected<UIActivityIndicatorView, UIView> {
public:
    static constexpr std::string_view TypeName = "UIActivityIndicatorView";
    static constexpr float DegreesPerSecond = -120.0F;
    static void DescribeFields(Platform::FieldTable<UIActivityIndicatorView>& table);

    void ExecuteInitialize() override;

    bool IsAnimating() const { return Enabled(); }
    void SetIsAnimating(bool value);
    void StartAnimating() { SetIsAnimating(true); }
    void StopAnimating() { SetIsAnimating(false); }
    bool HidesWhenStopped() const { return hidesWhenStopped_; }
    void SetHidesWhenStopped(bool value) { hidesWhenStopped_ = value; }

    // The part that turns.
    Platform::GameObject* indicator = nullptr;

protected:
    void Update() override;

private:
    bool hidesWhenStopped_ = true;
};

// Shows the "UIActivityIndicatorView" template of the view bundle inside itself.
class UIActivityIndicatorContainerView
    : public Platform::Reflected<UIActivityIndicatorContainerView, UIContainerViewBase<UIActivityIndicatorView>> {
public:
    static constexpr std::string_view TypeName = "UIActivityIndicatorContainerView";

protected:
    const UIActivityIndicatorView* LoadViewTemplate() const override;
};

}  // namespace UIKit
