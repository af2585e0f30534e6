/*
 * Shows system alerts through UIKit and keeps the ones still up in shown_, newest last. Present
 * wraps each request in a Presented, which builds the controller and stays listed until it is
 * answered, escaped or detached. A button press reaches Answered, which closes the alert, has the
 * presenter Forget it, and then runs the handler. The back key goes through armedFor_: the press
 * records the newest alert, and the release escapes it only if it is still the newest.
 */
#include "Velmora.Presentation/Shell/UIKitSystemAlertPresenter.h"

#include <algorithm>
#include <stdexcept>

#include <SDL_keycode.h>

#include "Platform/Input/Keyboard.h"
#include "UIKit/Alert/UIAlertController.h"
#include "UIKit/UICanvas.h"
#include "UIKit/UIViewContext.h"

namespace Velmora::Presentation {

namespace {
UIKit::UIAlertActionStyle ToFramework(UIAlertActionStyle style) {
    switch (style) {
        case UIAlertActionStyle::Cancel:
            return UIKit::UIAlertActionStyle::Cancel;
        case UIAlertActionStyle::Destructive:
            return UIKit::UIAlertActionStyle::Destructive;
        case UIAlertActionStyle::Default:
            break;
    }
    return UIKit::UIAlertActionStyle::Default;
}
}  // namespace

class UIKitSystemAlertPresenter::Presented final : public IPresentedAlert,
                                                   public std::enable_shared_from_this<Presented> {
public:
    Presented(UIKitSystemAlertPresenter& owner, SystemAlert alert) : owner_(&owner), alert_(std::move(alert)) {}

    // Makes the framework's alert, each button answering through this object.
    void Show(UIKit::UICanvas& canvas) {
        controller_ = UIKit::UIAlertController::WithTitleAndMessage(alert_.title, alert_.message);
        // Weak, because this object owns the controller, whose actions hold these callbacks; a
        // shared pointer here would be a cycle that keeps both alive.
        std::weak_ptr<Presented> weak = weak_from_this();
        for (std::size_t i = 0; i < alert_.actions.size(); ++i) {
            controller_->AddAction(
                {alert_.actions[i].title, ToFramework(alert_.actions[i].style), [weak, i](const UIKit::UIAlertAction&) {
                     if (auto alive = weak.lock()) alive->Answered(i);
                 }});
        }
        // The presenter answers the back key itself.
        UIKit::UIViewContext::AddTo(*controller_->View()).EnableEscape = false;
        canvas.RootViewController()->PresentModally(controller_, true);
    }

    bool IsShown() const override { return controller_ != nullptr; }
    // As a press of the button would: the framework calls the handler, then dismisses.
    void Choose(std::size_t index) override {
        if (controller_ == nullptr || index >= controller_->Actions().size()) return;
        // Answered resets controller_ during the call, so this copy keeps the controller alive
        // until OnActionSelect returns.
        auto controller = controller_;
        controller->OnActionSelect(*controller->Actions()[index]);
    }
    void Escape() {
        if (!alert_.enableEscape || controller_ == nullptr) return;
        const auto& actions = alert_.actions;
        const auto cancel = std::find_if(actions.begin(), actions.end(),
                                         [](const AlertAction& a) { return a.style == UIAlertActionStyle::Cancel; });
        // The first Cancel action is taken: with the actions OK and Cancel the distance is 1, so
        // Choose(1) runs it as a press would.
        if (cancel != actions.end()) {
            Choose(static_cast<std::size_t>(cancel - actions.begin()));
            return;
        }
        auto controller = controller_;
        Close();
        controller->Dismiss(true);
    }
    // The scope goes (a restart): nothing is left to press, and the handlers go with it.
    void Detach() {
        controller_ = nullptr;
        owner_ = nullptr;
        alert_.actions.clear();
    }

private:
    void Answered(std::size_t index) {
        if (controller_ == nullptr || index >= alert_.actions.size()) return;
        // Taken out before Close, which clears the actions. The handler runs last, when the alert
        // is no longer listed, so it may present another alert at once; a second press finds
        // controller_ null and does nothing.
        auto handler = std::move(alert_.actions[index].handler);
        Close();
        if (handler) handler();
    }
    void Close() {
        UIKitSystemAlertPresenter* owner = owner_;
        Detach();
        if (owner != nullptr) owner->Forget(*this);
    }

    UIKitSystemAlertPresenter* owner_;
    SystemAlert alert_;
    std::shared_ptr<UIKit::UIAlertController> controller_;
};

UIKitSystemAlertPresenter::UIKitSystemAlertPresenter(Platform::Keyboard& keyboard,
                                                     std::function<UIKit::UICanvas*()> host)
    : host_(std::move(host)) {
    // The release answers the alert that was newest when the key went down, so that the key
    // that opens an alert does not close it again.
    auto isBack = [](const Platform::KeyEvent& key) { return key.key == SDLK_ESCAPE || key.key == SDLK_AC_BACK; };
    backDown_ = keyboard.KeyDown().Subscribe([this, isBack](const Platform::KeyEvent& key) {
        // Repeats from a held key are skipped, so an alert that appears during the hold does not
        // become the armed one.
        if (isBack(key) && !key.repeat) armedFor_ = shown_.empty() ? nullptr : shown_.back().get();
    });
    back_ = keyboard.KeyUp().Subscribe([this, isBack](const Platform::KeyEvent& key) {
        if (!isBack(key)) return;
        const Presented* armed = armedFor_;
        armedFor_ = nullptr;
        // If alert B was presented over A after the press, armed is A and the newest is B, so the
        // release does nothing.
        if (armed != nullptr && !shown_.empty() && shown_.back().get() == armed) {
            // A shared copy, since Escape makes the presenter forget the alert, which could
            // otherwise destroy it in mid-call.
            auto newest = shown_.back();
            newest->Escape();
        }
    });
}

UIKitSystemAlertPresenter::~UIKitSystemAlertPresenter() {
    Dispose();
}

void UIKitSystemAlertPresenter::Dispose() {
    // The list is emptied before detaching, since dropping the handlers could destroy objects that
    // reach back into this presenter.
    auto shown = std::move(shown_);
    shown_.clear();
    for (auto& alert : shown) alert->Detach();
}

std::shared_ptr<IPresentedAlert> UIKitSystemAlertPresenter::Present(SystemAlert alert) {
    UIKit::UICanvas* canvas = host_ ? host_() : nullptr;
    if (canvas == nullptr) throw std::logic_error("no system canvas to show the alert \"" + alert.title + "\" on");
    auto presented = std::make_shared<Presented>(*this, std::move(alert));
    // Needs the shared pointer made above: weak_from_this is empty on an object that no shared_ptr
    // owns.
    presented->Show(*canvas);
    shown_.push_back(presented);
    return presented;
}

std::vector<std::shared_ptr<IPresentedAlert>> UIKitSystemAlertPresenter::Shown() const {
    return {shown_.begin(), shown_.end()};
}

void UIKitSystemAlertPresenter::Forget(const Presented& alert) {
    std::erase_if(shown_, [&](const std::shared_ptr<Presented>& p) { return p.get() == &alert; });
}

}  // namespace Velmora::Presentation
