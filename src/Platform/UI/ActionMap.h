#pragma once

#include "Foundation/Reactive/Subscription.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class GameObject;
class Button;

// A controller's action methods by name, for binding the buttons of a template to them:
//     actions.Add("OnStart", [this] { OnStart(); });
//     subscriptions_ += actions.Bind(view);   // every Button with an "action" under view
// A link list (button path → action name) binds buttons that do not name their action.
class ActionMap {
public:
    ActionMap& Add(std::string name, std::function<void()> action);
    bool Has(std::string_view name) const { return actions_.find(name) != actions_.end(); }

    // Subscribes every button under root (inactive ones too) whose `action` is set. A button
    // naming an action that is not registered is an error naming its path and the action.
    // Nothing is bound when an error is thrown.
    Foundation::Subscription Bind(const GameObject& root) const;
    // Binds the buttons at the given paths below root to the named actions. A missing
    // button or action is an error naming both.
    Foundation::Subscription Bind(const GameObject& root,
                                  const std::vector<std::pair<std::string, std::string>>& links) const;

private:
    using Found = std::vector<std::pair<Button*, const std::function<void()>*>>;
    static Foundation::Subscription Subscribe(const Found& found);

    std::map<std::string, std::function<void()>, std::less<>> actions_;
};

}  // namespace Platform
