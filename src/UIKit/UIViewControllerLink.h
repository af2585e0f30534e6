#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Platform {
class Button;
}

namespace UIKit {

struct ActionInfo {
    Platform::Button* button = nullptr;
    std::string methodName;
};

// Placed on a view template: which controller class the template was made for and which of
// its buttons call which of that controller's actions. The buttons are paths inside the
// template, checked when it loads; `methodNames` pairs with `buttons` by position.
class UIViewControllerLink : public Platform::Reflected<UIViewControllerLink, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UIViewControllerLink";
    static void DescribeFields(Platform::FieldTable<UIViewControllerLink>& table);

    const std::string& GetControllerName() const { return controllerName; }
    // One entry per button, or per method name where there are more names than buttons (those
    // have no button).
    std::vector<ActionInfo> GetActionInfos() const;
    // The reflected type of the view on the same object, or null.
    const Platform::TypeInfo* GetViewType() const;

    std::string controllerName;
    std::vector<Platform::Button*> buttons;
    std::vector<std::string> methodNames;
};

}  // namespace UIKit
