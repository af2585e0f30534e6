#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

namespace Platform {
class GameObject;
class Keyboard;
class TemplateLoader;
class Text;
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// The parts of the alert template ("UI/Shell/SystemAlert"): its texts, and the row its buttons
// go in, made from the inactive prototype button of the row.
class SystemAlertView : public Platform::Reflected<SystemAlertView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "SystemAlertView";
    static void DescribeFields(Platform::FieldTable<SystemAlertView>& table);

    Platform::Text* title = nullptr;
    Platform::Text* message = nullptr;
    Platform::GameObject* buttons = nullptr;
    Platform::GameObject* buttonPrototype = nullptr;
    float buttonSpacing = 16.0F;
    // The colour of a Cancel button, quieter than the prototype's.
    Platform::Color cancelColor{0.176F, 0.204F, 0.455F, 1.0F};
};

// System alerts made from a view template, each one a new object on the system canvas (the
// newest on top). The back key answers the newest alert: its Cancel action, or a plain close
// when it has none, and nothing at all when the alert may not be escaped.
class TemplateSystemAlertPresenter final : public ISystemAlertPresenter {
public:
    static constexpr std::string_view TemplatePath = "UI/Shell/SystemAlert";

    // `host` answers the object alerts go under (the system canvas), looked up at each alert.
    TemplateSystemAlertPresenter(Platform::TemplateLoader& templates, Platform::Keyboard& keyboard,
                                 std::function<Platform::GameObject*()> host);
    ~TemplateSystemAlertPresenter() override;
    // The scope ends: alerts still up are forgotten with their handlers, which may hold the
    // very objects that hold this presenter.
    void Dispose();

    std::shared_ptr<IPresentedAlert> Present(SystemAlert alert) override;
    std::vector<std::shared_ptr<IPresentedAlert>> Shown() const override;

private:
    class Presented;
    void OnBack();
    void Forget(const Presented& alert);

    Platform::TemplateLoader& templates_;
    std::function<Platform::GameObject*()> host_;
    std::vector<std::shared_ptr<Presented>> shown_;
    const Presented* armedFor_ = nullptr;
    Foundation::Subscription backDown_;
    Foundation::Subscription back_;
};

void RegisterShellTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
