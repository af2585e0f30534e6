/*
 * Connects buttons to named actions. Both Bind overloads first collect all pairs of button and
 * action, throwing at the first that cannot be matched, and only then hand them to Subscribe; this
 * order is what keeps a failed call from leaving some buttons bound.
 */
#include "Platform/UI/ActionMap.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Platform {

ActionMap& ActionMap::Add(std::string name, std::function<void()> action) {
    // Adding a name again replaces its action, for buttons already bound to it too.
    actions_[std::move(name)] = std::move(action);
    return *this;
}

Foundation::Subscription ActionMap::Bind(const GameObject& root) const {
    Found found;
    for (Button* button : root.GetComponentsInChildren<Button>(true)) {
        if (button->action.empty()) continue;
        auto it = actions_.find(button->action);
        if (it == actions_.end()) {
            throw std::runtime_error("button " + button->Owner().Path() + ": no action named \"" + button->action +
                                     "\"");
        }
        // Points at the function inside the map rather than copying it. Map nodes keep their
        // address while other actions are added, but the map has to outlive the subscription.
        found.emplace_back(button, &it->second);
    }
    return Subscribe(found);
}

Foundation::Subscription ActionMap::Bind(const GameObject& root,
                                         const std::vector<std::pair<std::string, std::string>>& links) const {
    Found found;
    for (const auto& [path, name] : links) {
        GameObject* object = root.Find(path);
        Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
        if (button == nullptr) throw std::runtime_error(fmt::format("link to \"{}\": no button at {}", name, path));
        auto it = actions_.find(name);
        if (it == actions_.end())
            throw std::runtime_error(fmt::format("link of {}: no action named \"{}\"", path, name));
        found.emplace_back(button, &it->second);
    }
    return Subscribe(found);
}

Foundation::Subscription ActionMap::Subscribe(const Found& found) {
    auto subscriptions = std::make_shared<Foundation::CompositeSubscription>();
    for (auto [button, action] : found) {
        *subscriptions += button->OnClick().Subscribe([action = action](const Foundation::Unit&) { (*action)(); });
    }
    // One subscription stands for the whole set: disposing of it unbinds all the buttons together.
    return Foundation::Subscription([subscriptions] { subscriptions->Dispose(); });
}

}  // namespace Platform
