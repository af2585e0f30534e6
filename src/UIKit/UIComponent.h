#pragma once

#include "Platform/Scene/GameObject.h"

namespace UIKit {

// The base of every component of the UI framework.
class UIComponent : public Platform::Reflected<UIComponent, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UIComponent";

    // Hidden is the object's own active flag, so hiding a parent does not rewrite its children.
    bool Hidden() const { return !Owner().ActiveSelf(); }
    void SetHidden(bool hidden) { Owner().SetActive(!hidden); }
};

}  // namespace UIKit
