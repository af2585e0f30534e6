#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Presentation {

enum class UIAlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

struct AlertAction {
    std::string title;
    UIAlertActionStyle style = UIAlertActionStyle::Default;
    std::function<void()> handler;  // may be empty
};

// One system alert: a title, a message and its buttons, in the order they are shown.
struct SystemAlert {
    std::string title;
    std::string message;
    std::vector<AlertAction> actions;
    // Whether the back key may close it (as its Cancel action, or as a plain close).
    bool enableEscape = true;
};

// An alert on screen; closes with its first button press (or the back key when allowed).
class IPresentedAlert {
public:
    virtual ~IPresentedAlert() = default;
    virtual bool IsShown() const = 0;
    // Presses the button at `index` as the player would.
    virtual void Choose(std::size_t index) = 0;
};

// Shows system alerts above every scene. The shell codes against this alone, so the alert view
// behind it can change without touching the callers.
class ISystemAlertPresenter {
public:
    virtual ~ISystemAlertPresenter() = default;
    virtual std::shared_ptr<IPresentedAlert> Present(SystemAlert alert) = 0;
    // Alerts now shown, the newest last.
    virtual std::vector<std::shared_ptr<IPresentedAlert>> Shown() const = 0;
};

}  // namespace Velmora::Presentation
