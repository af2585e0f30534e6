#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

namespace Platform {
class Keyboard;
}  // namespace Platform

namespace UIKit {
class UICanvas;
}  // namespace UIKit

namespace Velmora::Presentation {

// System alerts as the UI framework's alerts (UIAlertController, its "UIAlertView" template),
// presented modally from the system canvas above every scene, the newest on top. The back key
// answers the newest alert on its release: its Cancel action, or a plain close when it has
// none, and nothing at all when the alert may not be escaped; the framework's own back handling
// is switched off for them, so a key that opens an alert does not also close it.
class UIKitSystemAlertPresenter final : public ISystemAlertPresenter {
public:
    // `host` answers the canvas alerts are presented from, looked up at each alert.
    UIKitSystemAlertPresenter(Platform::Keyboard& keyboard, std::function<UIKit::UICanvas*()> host);
    ~UIKitSystemAlertPresenter() override;
    // The scope ends: alerts still up are forgotten with their handlers, which may hold the
    // very objects that hold this presenter.
    void Dispose();

    std::shared_ptr<IPresentedAlert> Present(SystemAlert alert) override;
    std::vector<std::shared_ptr<IPresentedAlert>> Shown() const override;

private:
    class Presented;
    void Forget(const Presented& alert);

    std::function<UIKit::UICanvas*()> host_;
    std::vector<std::shared_ptr<Presented>> shown_;
    const Presented* armedFor_ = nullptr;
    Foundation::Subscription backDown_;
    Foundation::Subscription back_;
};

}  // namespace Velmora::Presentation
