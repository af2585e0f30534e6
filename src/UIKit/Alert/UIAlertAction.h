#pragma once

#include <functional>
#include <string>
#include <utility>

namespace UIKit {

// Default: an ordinary choice ("OK"); Cancel: backs out; Destructive: does something that
// cannot be undone ("Delete"). Each style has a button template of its own in the alert view.
enum class UIAlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

// One button of an alert: its title, its style and what pressing it does.
class UIAlertAction {
public:
    using Handler = std::function<void(const UIAlertAction&)>;

    UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler = {})
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

    const std::string& Title() const { return title_; }
    UIAlertActionStyle Style() const { return style_; }
    const Handler& GetHandler() const { return handler_; }

private:
    std::string title_;
    UIAlertActionStyle style_;
    Handler handler_;
};

}  // namespace UIKit
