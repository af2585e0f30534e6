/*
 * Shows system alerts by instantiating a template on the host canvas, filling in its texts and
 * cloning one button per action. Each open alert is a Presented, listed in shown_ with the newest
 * last. A click or the back key reaches it through Choose or Escape; it then closes, drops out of
 * shown_ and, if a button was chosen, runs that button's handler. Dispose cuts off the remaining
 * alerts without running handlers.
 */
#include "Velmora.Presentation/Shell/TemplateSystemAlertPresenter.h"

#include <algorithm>
#include <stdexcept>

#include <SDL_keycode.h>

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/Button.h"

namespace Velmora::Presentation {

void SystemAlertView::DescribeFields(Platform::FieldTable<SystemAlertView>& table) {
    table.Field("title", &SystemAlertView::title)
        .Field("message", &SystemAlertView::message)
        .Field("buttons", &SystemAlertView::buttons)
        .Field("buttonPrototype", &SystemAlertView::buttonPrototype)
        .Field("buttonSpacing", &SystemAlertView::buttonSpacing)
        .Field("cancelColor", &SystemAlertView::cancelColor);
}

// One alert on screen. A null view_ means closed: Choose then does nothing, so a second press
// cannot run a handler again.
class TemplateSystemAlertPresenter::Presented final : public IPresentedAlert {
public:
    Presented(TemplateSystemAlertPresenter& owner, SystemAlert alert, Platform::GameObject& view)
        : owner_(&owner), alert_(std::move(alert)), view_(&view) {}

    bool IsShown() const override { return view_ != nullptr; }
    void Choose(std::size_t index) override {
        if (view_ == nullptr || index >= alert_.actions.size()) return;
        // Taken out first, since Close clears the actions. It runs after the alert has gone, so it
        // may present another one.
        auto handler = std::move(alert_.actions[index].handler);
        Close();
        if (handler) handler();
    }
    void Escape() {
        if (!alert_.enableEscape) return;
        const auto& actions = alert_.actions;
        // The back key counts as the first Cancel button, handler included; without one the alert
        // closes and no handler runs.
        const auto cancel = std::find_if(actions.begin(), actions.end(),
                                         [](const AlertAction& a) { return a.style == UIAlertActionStyle::Cancel; });
        if (cancel != actions.end()) {
            Choose(static_cast<std::size_t>(cancel - actions.begin()));
        } else {
            Close();
        }
    }
    // The view went with its scene (a restart): nothing is left to press.
    void Detach() {
        view_ = nullptr;
        owner_ = nullptr;
        clicks_.Dispose();
        alert_.actions.clear();
    }
    Foundation::CompositeSubscription& Clicks() { return clicks_; }

private:
    void Close() {
        // Copied first because Detach nulls both members. Forget comes last, as it drops the
        // presenter's reference to this object.
        Platform::GameObject* view = view_;
        TemplateSystemAlertPresenter* owner = owner_;
        Detach();
        view->Destroy();
        if (owner != nullptr) owner->Forget(*this);
    }

    TemplateSystemAlertPresenter* owner_;
    SystemAlert alert_;
    Platform::GameObject* view_;
    Foundation::CompositeSubscription clicks_;
};

TemplateSystemAlertPresenter::TemplateSystemAlertPresenter(Platform::TemplateLoader& templates,
                                                           Platform::Keyboard& keyboard,
                                                           std::function<Platform::GameObject*()> host)
    : templates_(templates), host_(std::move(host)) {
    // The release answers the alert that was newest when the key went down, so that the key
    // that opens an alert does not close it again.
    auto isBack = [](const Platform::KeyEvent& key) { return key.key == SDLK_ESCAPE || key.key == SDLK_AC_BACK; };
    // If alert A is newest at key down and B at key up, neither closes. Repeats are ignored, or
    // holding the key would arm an alert opened meanwhile.
    backDown_ = keyboard.KeyDown().Subscribe([this, isBack](const Platform::KeyEvent& key) {
        if (isBack(key) && !key.repeat) armedFor_ = shown_.empty() ? nullptr : shown_.back().get();
    });
    back_ = keyboard.KeyUp().Subscribe([this, isBack](const Platform::KeyEvent& key) {
        if (!isBack(key)) return;
        // Only compared, never dereferenced, as that alert may be gone by now.
        const Presented* armed = armedFor_;
        armedFor_ = nullptr;
        if (armed != nullptr && !shown_.empty() && shown_.back().get() == armed) OnBack();
    });
}

TemplateSystemAlertPresenter::~TemplateSystemAlertPresenter() {
    Dispose();
}

// Handles given out by Present may outlive this object, so Detach nulls their owner pointer. Views
// are not destroyed here.
void TemplateSystemAlertPresenter::Dispose() {
    auto shown = std::move(shown_);
    shown_.clear();
    for (auto& alert : shown) alert->Detach();
}

std::shared_ptr<IPresentedAlert> TemplateSystemAlertPresenter::Present(SystemAlert alert) {
    Platform::GameObject* host = host_ ? host_() : nullptr;
    if (host == nullptr) throw std::logic_error("no system canvas to show the alert \"" + alert.title + "\" on");
    Platform::GameObject& view = host->AddChild(templates_.Instantiate(TemplatePath));
    auto* parts = view.GetComponent<SystemAlertView>();
    if (parts == nullptr || parts->buttons == nullptr || parts->buttonPrototype == nullptr) {
        // The view is already on the canvas, so it is removed before throwing.
        view.Destroy();
        throw std::logic_error(std::string(TemplatePath) + ": the root needs a SystemAlertView with its buttons");
    }
    if (parts->title != nullptr) parts->title->SetText(alert.title);
    if (parts->message != nullptr) parts->message->SetText(alert.message);

    // The alert is copied, not moved: the loop below still reads its actions.
    auto presented = std::make_shared<Presented>(*this, alert, view);
    const std::size_t count = alert.actions.size();
    const float rowWidth = parts->buttons->GetRectTransform()->SizeDelta().x;
    const float spacing = parts->buttonSpacing;
    // Buttons share the row evenly: rowWidth 620, spacing 20 and two buttons give (620 - 20) / 2 =
    // 300 each, at x = 0 and 320. Without actions, count - 1 would wrap round and the division
    // would be by zero.
    const float width = count == 0 ? 0.0F : (rowWidth - spacing * static_cast<float>(count - 1)) / count;
    for (std::size_t i = 0; i < count; ++i) {
        Platform::GameObject& button = parts->buttons->AddChild(parts->buttonPrototype->Clone());
        button.SetName("Button" + std::to_string(i));
        button.SetActive(true);
        Platform::RectTransform* rect = button.GetRectTransform();
        rect->SetSizeDelta({width, rect->SizeDelta().y});
        rect->SetAnchoredPosition({static_cast<float>(i) * (width + spacing), rect->AnchoredPosition().y});
        if (auto* label = button.GetComponentInChildren<Platform::Text>()) label->SetText(alert.actions[i].title);
        if (auto* image = button.GetComponent<Platform::Image>();
            image != nullptr && alert.actions[i].style == UIAlertActionStyle::Cancel) {
            image->SetColor(parts->cancelColor);
        }
        if (auto* press = button.GetComponent<Platform::Button>()) {
            // Weak, so the alert's own click subscription does not keep it alive. The lock in the
            // handler holds it through Choose, while Forget erases it from shown_.
            std::weak_ptr<Presented> weak = presented;
            presented->Clicks() += press->OnClick().Subscribe([weak, i](const Foundation::Unit&) {
                if (auto alive = weak.lock()) alive->Choose(i);
            });
        }
    }
    shown_.push_back(presented);
    return presented;
}

std::vector<std::shared_ptr<IPresentedAlert>> TemplateSystemAlertPresenter::Shown() const {
    return {shown_.begin(), shown_.end()};
}

void TemplateSystemAlertPresenter::OnBack() {
    if (!shown_.empty()) {
        // A copy, because closing erases the entry from shown_. If the newest alert refuses the
        // back key, older ones do not get it.
        auto newest = shown_.back();
        newest->Escape();
    }
}

void TemplateSystemAlertPresenter::Forget(const Presented& alert) {
    std::erase_if(shown_, [&](const std::shared_ptr<Presented>& p) { return p.get() == &alert; });
}

void RegisterShellTypes(Platform::TypeRegistry& registry) {
    registry.Register<SystemAlertView>();
}

}  // namespace Velmora::Presentation
