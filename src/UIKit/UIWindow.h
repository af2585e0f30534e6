#pragma once

#include "UIKit/UIView.h"

namespace UIKit {

// A view that is a top-level surface of its own (canvases and the windows built on them).
class UIWindow : public Platform::Reflected<UIWindow, UIView> {
public:
    static constexpr std::string_view TypeName = "UIWindow";
};

}  // namespace UIKit
