#pragma once

#include "UIKit/UIComponent.h"

namespace UIKit {

class UIView;

// Marks a presented view that the back key must not close (EnableEscape false).
class UIViewContext : public Platform::Reflected<UIViewContext, UIComponent> {
public:
    static constexpr std::string_view TypeName = "UIViewContext";
    static void DescribeFields(Platform::FieldTable<UIViewContext>& table);

    static UIViewContext& AddTo(UIView& view);

    bool EnableEscape = false;
};

}  // namespace UIKit
