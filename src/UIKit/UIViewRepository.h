#pragma once

#include <string_view>
#include <vector>

#include "UIKit/UIComponent.h"

namespace UIKit {

// The view templates the game ships, as one template whose object carries this component and
// whose children are the views; `components` lists them (paths inside that template, so each
// is checked to be a UI component when the file loads).
class UIViewRepository : public Platform::Reflected<UIViewRepository, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "UIViewRepository";
    static constexpr std::string_view DefaultResourcePath = "UI/UIViewRepository";
    static void DescribeFields(Platform::FieldTable<UIViewRepository>& table);

    const std::vector<UIComponent*>& Components() const { return components; }
    // The first template whose object has exactly this name; null when none has.
    const UIComponent* Find(std::string_view name) const;

    std::vector<UIComponent*> components;
};

}  // namespace UIKit
