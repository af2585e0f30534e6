/*
 * Exposes what a view template's link stores: the serialised field names are bound to members, and
 * the two parallel lists are joined into pairs.
 */
#include "UIKit/UIViewControllerLink.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "UIKit/UIView.h"

namespace UIKit {

void UIViewControllerLink::DescribeFields(Platform::FieldTable<UIViewControllerLink>& table) {
    table.Field("controllerName", &UIViewControllerLink::controllerName)
        .Field("buttons", &UIViewControllerLink::buttons)
        .Field("methodNames", &UIViewControllerLink::methodNames);
}

std::vector<ActionInfo> UIViewControllerLink::GetActionInfos() const {
    // The longer list sets the length: two buttons and three names give three entries, the last
    // with a null button, and a button without a name gets an empty one.
    std::vector<ActionInfo> infos(std::max(buttons.size(), methodNames.size()));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        infos[i].button = i < buttons.size() ? buttons[i] : nullptr;
        infos[i].methodName = i < methodNames.size() ? methodNames[i] : std::string();
    }
    return infos;
}

const Platform::TypeInfo* UIViewControllerLink::GetViewType() const {
    const UIView* view = Owner().GetComponent<UIView>();
    return view == nullptr ? nullptr : &view->Type();
}

}  // namespace UIKit
