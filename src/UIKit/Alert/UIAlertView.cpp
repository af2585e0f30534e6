/*
 * Makes an alert's buttons by cloning hidden templates and computes their rectangles from the
 * number of buttons. Initialization records the designed height of one row and of the panel.
 * AddButton then lays out all the buttons again, not just the new one, since one more can turn the
 * row into a stack. Heights are derived from the two recorded values and not from the current
 * sizes, so repeated layouts do not add up.
 */
#include "UIKit/Alert/UIAlertView.h"

#include <algorithm>

#include "Foundation/Log/Log.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Controls/UITitledButton.h"

namespace UIKit {

namespace {
// Only words the warning in AddButton; a value outside the enum reads as "default".
std::string_view StyleName(UIAlertActionStyle style) {
    switch (style) {
        case UIAlertActionStyle::Cancel:
            return "cancel";
        case UIAlertActionStyle::Destructive:
            return "destructive";
        case UIAlertActionStyle::Default:
            break;
    }
    return "default";
}
}  // namespace

void UIAlertView::DescribeFields(Platform::FieldTable<UIAlertView>& table) {
    table.Field("titleText", &UIAlertView::titleText)
        .Field("messageText", &UIAlertView::messageText)
        .Field("actionsLayout", &UIAlertView::actionsLayout)
        .Field("panel", &UIAlertView::panel)
        .Field("defaultButtonTemplete", &UIAlertView::defaultButtonTemplete)
        .Field("cancelButtonTemplete", &UIAlertView::cancelButtonTemplete)
        .Field("destructiveButtonTemplete", &UIAlertView::destructiveButtonTemplete)
        .Field("spacing", &UIAlertView::spacing)
        .Field("columns", &UIAlertView::columns);
}

void UIAlertView::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    for (UITitledButton* button : {defaultButtonTemplete, cancelButtonTemplete, destructiveButtonTemplete}) {
        if (button != nullptr) {
            button->Owner().SetActive(false);
        }
    }
    // Taken before LayoutButtons overwrites both sizes. Without an actions layout the row height
    // is 0, which later leaves the panel's size alone.
    rowHeight_ = actionsLayout != nullptr ? actionsLayout->SizeDelta().y : 0.0F;
    panelHeight_ = panel != nullptr ? panel->SizeDelta().y : 0.0F;
}

UITitledButton* UIAlertView::AddButton(UIAlertActionStyle style) {
    // The row height has to be recorded before the first layout changes it.
    Initialize();
    UITitledButton* source = style == UIAlertActionStyle::Destructive ? destructiveButtonTemplete
                             : style == UIAlertActionStyle::Cancel    ? cancelButtonTemplete
                                                                      : defaultButtonTemplete;
    if (source == nullptr || actionsLayout == nullptr) {
        Foundation::Log::Warning("UIAlertView : {} has no {} button template or no actions layout.", Owner().Name(),
                                 StyleName(style));
        return nullptr;
    }
    Platform::GameObject& copy = actionsLayout->Owner().AddChild(source->Owner().Clone());
    // The template was switched off at initialization, so its copy has to be switched on.
    copy.SetActive(true);
    auto* button = copy.GetComponent<UITitledButton>();
    buttons_.push_back(button);
    LayoutButtons();
    return button;
}

void UIAlertView::LayoutButtons() {
    const int count = static_cast<int>(buttons_.size());
    // With columns at 2, two buttons share a row and a third stacks all three; a value below 1
    // counts as 1.
    const bool row = count <= std::max(columns, 1);
    const float rows = row ? 1.0F : static_cast<float>(count);
    // Three stacked buttons with a row height of 80 and spacing 16 need 3 * 80 + 2 * 16 = 272.
    const float height = rows * rowHeight_ + (rows - 1.0F) * spacing;
    if (actionsLayout != nullptr && rowHeight_ > 0.0F) {
        actionsLayout->SetSizeDelta({actionsLayout->SizeDelta().x, height});
    }
    if (panel != nullptr && rowHeight_ > 0.0F) {
        // The panel gains what the layout gained: 272 - 80 = 192 in that case, and nothing for a
        // single row.
        panel->SetSizeDelta({panel->SizeDelta().x, panelHeight_ + (height - rowHeight_)});
    }
    for (int i = 0; i < count; ++i) {
        Platform::RectTransform* rect = buttons_[static_cast<std::size_t>(i)]->Owner().GetRectTransform();
        if (rect == nullptr) {
            continue;
        }
        const auto n = static_cast<float>(count);
        const auto index = static_cast<float>(i);
        // The row's offsets assume a centred pivot, whatever the copy brought from its template.
        rect->SetPivot({0.5F, 0.5F});
        rect->SetRotationZ(0.0F);
        if (row) {
            // Equal shares of the width, `spacing` between neighbours.
            rect->SetAnchorMin({index / n, 0.0F});
            rect->SetAnchorMax({(index + 1.0F) / n, 1.0F});
            // The size is relative to the anchored share. With two buttons and spacing 16 each
            // gives up 8, and the offsets below are -4 and 4: the outer edges meet the layout's
            // edges and the gap is 16.
            rect->SetSizeDelta({-spacing * (n - 1.0F) / n, 0.0F});
            rect->SetAnchoredPosition({spacing * (2.0F * index - n + 1.0F) / (2.0F * n), 0.0F});
        } else {
            rect->SetAnchorMin({0.0F, 1.0F});
            rect->SetAnchorMax({1.0F, 1.0F});
            // With the pivot on the top edge, the offset is the distance between the two tops: the
            // third button, 80 high with spacing 16, sits at -192.
            rect->SetPivot({0.5F, 1.0F});
            rect->SetSizeDelta({0.0F, rowHeight_});
            rect->SetAnchoredPosition({0.0F, -index * (rowHeight_ + spacing)});
        }
    }
}

}  // namespace UIKit
