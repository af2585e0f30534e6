/*
 * Finds a listed view template by the name of its object, scanning the list in order.
 */
#include "UIKit/UIViewRepository.h"

#include "Platform/Scene/GameObject.h"

namespace UIKit {

void UIViewRepository::DescribeFields(Platform::FieldTable<UIViewRepository>& table) {
    table.Field("components", &UIViewRepository::components);
}

const UIComponent* UIViewRepository::Find(std::string_view name) const {
    for (const UIComponent* component : components) {
        // Null entries are skipped, and the name comparison is case-sensitive.
        if (component != nullptr && component->Owner().Name() == name) {
            return component;
        }
    }
    return nullptr;
}

}  // namespace UIKit
