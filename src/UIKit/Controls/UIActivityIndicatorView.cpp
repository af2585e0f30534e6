/*
 * Starts, stops and turns the busy indicator. SetIsAnimating switches both the turning part and
 * the component, and Update advances the angle each frame; the container only finds the template
 * to show.
 */
#include "UIKit/Controls/UIActivityIndicatorView.h"

#include <cmath>

#include "Platform/Animation/AnimationTime.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIViewBundle.h"

namespace UIKit {

void UIActivityIndicatorView::DescribeFields(Platform::FieldTable<UIActivityIndicatorView>& table) {
    table.Field("indicator", &UIActivityIndicatorView::indicator);
}

void UIActivityIndicatorView::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    if (indicator != nullptr) {
        indicator->SetActive(false);
    }
    SetEnabled(false);
    // Initializing resets this, so a different choice must be made afterwards.
    hidesWhenStopped_ = true;
}

void UIActivityIndicatorView::SetIsAnimating(bool value) {
    // Starting shows the indicator in either case; stopping leaves it visible, but still, when
    // hidesWhenStopped_ is false.
    if (indicator != nullptr && (value || hidesWhenStopped_)) {
        indicator->SetActive(value);
    }
    SetEnabled(value);
}

void UIActivityIndicatorView::Update() {
    Platform::RectTransform* rect = indicator != nullptr ? indicator->GetRectTransform() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // A frame of 1/60 s steps by -2 degrees. From -359 that gives -361, which fmod, keeping the
    // sign, turns into -1.
    const float step = DegreesPerSecond * Platform::AnimationTime::DeltaTime(Platform::TimeMode::Unscaled);
    // Kept within one turn, so a spinner left running for hours keeps its precision.
    rect->SetRotationZ(std::fmod(rect->RotationZ() + step, 360.0F));
}

const UIActivityIndicatorView* UIActivityIndicatorContainerView::LoadViewTemplate() const {
    if (UIContext::Main().AssetSource() == nullptr) {
        return nullptr;
    }
    return UIViewBundle::Main().FindView<UIActivityIndicatorView>(UIActivityIndicatorView::TypeName);
}

}  // namespace UIKit
