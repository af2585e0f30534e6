#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Reactive/Subscription.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace Platform {
class RectTransform;
class Text;
}  // namespace Platform

namespace UIKit {
class UITitledButton;
}

namespace Velmora::Presentation {

class IApplicationiWireFrame;

// The terms of use: the text in blocks under `contents`, the answers as buttons under
// `actionLayout`. Both templates are hidden when the view is made.
class TermsView : public Platform::Reflected<TermsView, UIKit::UIView> {
public:
    static constexpr std::string_view TypeName = "TermsView";
    static void DescribeFields(Platform::FieldTable<TermsView>& table);

    void ExecuteInitialize() override;
    Platform::Text& CreateText();
    UIKit::UITitledButton& CreateButton();

    Platform::RectTransform* contents = nullptr;
    Platform::Text* textTemplete = nullptr;
    Platform::RectTransform* actionLayout = nullptr;
    UIKit::UITitledButton* actionButtonTemplete = nullptr;
    // Between the answer buttons, which sit side by side, centred.
    float buttonSpacing = 24.0f;

private:
    void LayOutButtons();

    int actions_ = 0;
};

class TermsViewController;

class ITermsViewDelegate {
public:
    virtual ~ITermsViewDelegate() = default;
    // The view has loaded: the delegate adds the answers.
    virtual void OnDidLoad(TermsViewController& controller) = 0;
};

class TermsViewController : public UIKit::UIViewController<TermsView> {
public:
    static constexpr int LinesPerText = 30;
    // The localised key whose text is the resource path of the terms' text.
    static constexpr std::string_view TextKey = "terms_of_use_url";

    explicit TermsViewController(std::shared_ptr<ITermsViewDelegate> viewDelegate)
        : viewDelegate_(std::move(viewDelegate)) {}

    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    // A button with this title; a click dismisses the terms (animated), then runs `action`.
    void AddAction(std::string title, std::function<void()> action);

private:
    std::shared_ptr<ITermsViewDelegate> viewDelegate_;
    Foundation::CompositeSubscription buttons_;
};

// What the prologue does once the terms are agreed to.
class ITermsAgreeSequence {
public:
    virtual ~ITermsAgreeSequence() = default;
    virtual void OnAgree() = 0;
};

// The first start's agreement: decline restarts the game, agree goes on.
class TermsOfUseAgreementPresenter final : public ITermsViewDelegate {
public:
    TermsOfUseAgreementPresenter(std::shared_ptr<IApplicationiWireFrame> applicationWireFrame,
                                 ITermsAgreeSequence& termsAgreeSequence)
        : applicationWireFrame_(std::move(applicationWireFrame)), termsAgreeSequence_(termsAgreeSequence) {}
    void OnDidLoad(TermsViewController& controller) override;

private:
    std::shared_ptr<IApplicationiWireFrame> applicationWireFrame_;
    ITermsAgreeSequence& termsAgreeSequence_;
};

// Reading the terms again from the preferences: one OK, whose click closes them.
class TermsOfUsePresenter final : public ITermsViewDelegate {
public:
    void OnDidLoad(TermsViewController& controller) override;
};

}  // namespace Velmora::Presentation
