/*
 * Attaches a back-key marker to a view's own object, with EnableEscape starting false, and exposes
 * that flag by name.
 */
#include "UIKit/UIViewContext.h"

#include "Platform/Scene/GameObject.h"
#include "UIKit/UIView.h"

namespace UIKit {

void UIViewContext::DescribeFields(Platform::FieldTable<UIViewContext>& table) {
    table.Field("EnableEscape", &UIViewContext::EnableEscape);
}

UIViewContext& UIViewContext::AddTo(UIView& view) {
    return view.Owner().AddComponent<UIViewContext>();
}

}  // namespace UIKit
