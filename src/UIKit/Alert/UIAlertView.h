#pragma once

#include <string_view>

#include "UIKit/Alert/UIAlertAction.h"
#include "UIKit/UIView.h"

namespace Platform {
class Text;
class RectTransform;
}  // namespace Platform

namespace UIKit {

class UITitledButton;

// An alert's view ("UIAlertView"): a title, a message and a row of buttons made from one
// template per action style. The templates are hidden when the view is made; each action gets
// a copy in actionsLayout, in the order the actions were added. Up to `columns` buttons share
// one row, left to right; more are stacked top to bottom, the panel growing to hold them.
class UIAlertView : public Platform::Reflected<UIAlertView, UIView> {
public:
    static constexpr std::string_view TypeName = "UIAlertView";
    static void DescribeFields(Platform::FieldTable<UIAlertView>& table);

    void ExecuteInitialize() override;

    // A shown copy of the style's template, placed in actionsLayout; null when the view lacks
    // that template (with a warning naming it).
    UITitledButton* AddButton(UIAlertActionStyle style);
    // Lays the buttons made so far out again.
    void LayoutButtons();
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    UITitledButton* ButtonAt(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    Platform::Text* titleText = nullptr;
    Platform::Text* messageText = nullptr;
    Platform::RectTransform* actionsLayout = nullptr;
    // Grows with a stack of buttons; the panel the layout sits in.
    Platform::RectTransform* panel = nullptr;
    UITitledButton* defaultButtonTemplete = nullptr;
    UITitledButton* cancelButtonTemplete = nullptr;
    UITitledButton* destructiveButtonTemplete = nullptr;
    float spacing = 16.0F;
    int columns = 2;

private:
    std::vector<UITitledButton*> buttons_;
    float rowHeight_ = 0.0F;
    float panelHeight_ = 0.0F;
};

}  // namespace UIKit
