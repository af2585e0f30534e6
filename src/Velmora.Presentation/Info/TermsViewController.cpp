/*
 * Shows the terms of use with a row of answer buttons, which a delegate supplies so that one
 * screen serves both the first agreement and a later reading. On load the controller lets the
 * delegate add its answers through AddAction, then reads the localised text and fills the view
 * block by block. The view clones both texts and buttons from templates and lays the row out again
 * after each button. A click dismisses the screen first and hands the answer's action to that
 * dismissal.
 */
#include "Velmora.Presentation/Info/TermsViewController.h"

#include <stdexcept>

#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "UIKit/Controls/UITitledButton.h"
#include "UIKit/IAssetSource.h"
#include "UIKit/UIContext.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Info/TextBlocks.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::Presentation {

void TermsView::DescribeFields(Platform::FieldTable<TermsView>& table) {
    table.Field("contents", &TermsView::contents)
        .Field("textTemplete", &TermsView::textTemplete)
        .Field("actionLayout", &TermsView::actionLayout)
        .Field("actionButtonTemplete", &TermsView::actionButtonTemplete)
        .Field("buttonSpacing", &TermsView::buttonSpacing);
}

void TermsView::ExecuteInitialize() {
    UIView::ExecuteInitialize();
    if (textTemplete != nullptr) textTemplete->Owner().SetActive(false);
    if (actionButtonTemplete != nullptr) actionButtonTemplete->Owner().SetActive(false);
}

Platform::Text& TermsView::CreateText() {
    if (contents == nullptr || textTemplete == nullptr)
        throw std::logic_error(Owner().Path() + ": the terms view needs \"contents\" and \"textTemplete\"");
    return *CopyTemplate(textTemplete->Owner(), *contents).GetComponent<Platform::Text>();
}

UIKit::UITitledButton& TermsView::CreateButton() {
    if (actionLayout == nullptr || actionButtonTemplete == nullptr)
        throw std::logic_error(Owner().Path() + ": the terms view needs \"actionLayout\" and \"actionButtonTemplete\"");
    // The copy comes back active, which LayOutButtons relies on: it passes over inactive children
    // and would leave a hidden button out of the row.
    Platform::GameObject& copy = CopyTemplate(actionButtonTemplete->Owner(), *actionLayout);
    // Named by their order: "Action0" is the first answer added.
    copy.SetName("Action" + std::to_string(actions_++));
    auto& button = *copy.GetComponent<UIKit::UITitledButton>();
    LayOutButtons();
    return button;
}

// Centres the active children of `actionLayout` as one row, in child order. The first pass adds up
// the widths and the gaps between them, the second places each button by its left edge. Two
// buttons 200 wide with a gap of 24 make 424, so the first starts at -212 and the second at 12,
// ending at 212.
void TermsView::LayOutButtons() {
    std::vector<Platform::RectTransform*> buttons;
    float width = 0.0f;
    for (Platform::GameObject* child : actionLayout->Owner().Children()) {
        Platform::RectTransform* rect = child->GetRectTransform();
        // A template kept under the same parent is inactive and so takes up no room in the row.
        if (rect == nullptr || !child->ActiveSelf()) continue;
        if (!buttons.empty()) width += buttonSpacing;
        width += rect->SizeDelta().x;
        buttons.push_back(rect);
    }
    float x = -width / 2.0f;
    for (Platform::RectTransform* rect : buttons) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // With the pivot on the left edge and the anchors in the middle, x is the distance from
        // the parent's centre to the button's left side.
        rect->SetPivot({0.0f, 0.5f});
        rect->SetAnchoredPosition({x, 0.0f});
        x += rect->SizeDelta().x + buttonSpacing;
    }
}

void TermsViewController::ViewDidLoad() {
    UIViewController::ViewDidLoad();
    // The buttons are made before the text is read, so they are already in place if the asset
    // source turns out to be missing and this throws.
    if (viewDelegate_) viewDelegate_->OnDidLoad(*this);
    UIKit::IAssetSource* source = UIKit::UIContext::Main().AssetSource();
    if (source == nullptr) throw std::logic_error("the terms screen has no asset source to read from");
    const std::string text = source->GetTextAsset(LocalizeHelper::Get(TextKey));
    TermsView& view = *ActualView();
    // Each block gets an element, the last one included even when it is empty.
    for (std::string& block : SplitIntoTextBlocks(text, LinesPerText)) view.CreateText().SetText(std::move(block));
}

void TermsViewController::ViewWillAppear(bool animated) {
    UIViewController::ViewWillAppear(animated);
    if (animated) View()->Animate("appear", {});
}

void TermsViewController::AddAction(std::string title, std::function<void()> action) {
    UIKit::UITitledButton& button = ActualView()->CreateButton();
    button.SetTitle(std::move(title));
    buttons_ += button.OnClick().Subscribe([this, action = std::move(action)](Foundation::Unit) {
        // The controller may go with its dismissal; what runs afterwards holds only the action.
        Dismiss(true, action);
    });
}

void TermsOfUseAgreementPresenter::OnDidLoad(TermsViewController& controller) {
    // The answers stand from left to right in the order they are added. This one shares ownership
    // of the wire frame, so it can still run after the presenter has gone.
    controller.AddAction(LocalizeHelper::Get("common_decline"), [app = applicationWireFrame_] { app->Restart(); });
    // Only a pointer is captured here, so the sequence has to outlive the screen and its
    // dismissal.
    controller.AddAction(LocalizeHelper::Get("common_agree"),
                         [sequence = &termsAgreeSequence_] { sequence->OnAgree(); });
}

void TermsOfUsePresenter::OnDidLoad(TermsViewController& controller) {
    controller.AddAction(LocalizeHelper::Get("common_ok"), [] {});
}

}  // namespace Velmora::Presentation
