#include "Platform/Scene/Lifecycle.h"

#include <unordered_set>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {
namespace {

// Components deleted while a frame walk holds them in its snapshot; the walk skips them.
int walkDepth = 0;
std::unordered_set<const Component*> goneDuringWalk;

class WalkScope {
public:
    WalkScope() { ++walkDepth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    ~WalkScope() {
        if (--walkDepth == 0) {
            goneDuringWalk.clear();
        }
    }
};

bool Gone(const Component* c) {
    return !goneDuringWalk.empty() && goneDuringWalk.contains(c);
}

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
    return object.Children();
}

}  // namespace

using Foundation::Guarded;

namespace Detail {
void NoteComponentGone(const Component* component) {
    if (walkDepth > 0) {
        goneDuringWalk.insert(component);
    }
}
}  // namespace Detail

void Lifecycle::Activate(GameObject& root) {
    if (!root.IsLiveAndActive()) {
        return;
    }
    WalkScope scope;
    std::vector<Component*> components;
    for (const auto& c : root.components_) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
        if (Gone(c) || c->destroyed_ || c->destroyPending_ || !root.IsLiveAndActive()) {
            continue;
        }
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded([c] { c->Awake(); });
        }
        if (!Gone(c) && c->enabled_ && !c->enabledCalled_ && root.IsLiveAndActive()) {
            c->enabledCalled_ = true;
            Guarded([c] { c->OnEnable(); });
        }
    }
    for (GameObject* child : ChildrenOf(root)) {
        // A callback may have moved the child away or switched this object off.
        if (child->parent_ == &root && child->activeSelf_ && root.IsLiveAndActive()) {
            Activate(*child);
        }
    }
}

void Lifecycle::Deactivate(GameObject& root) {
    WalkScope scope;
    auto children = ChildrenOf(root);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->parent_ == &root) {
            Deactivate(**it);
        }
    }
    std::vector<Component*> components;
    for (const auto& c : root.components_) {
        components.push_back(c.get());
    }
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = *it;
        if (!Gone(c) && c->enabledCalled_) {
            c->enabledCalled_ = false;
            Guarded([c] { c->OnDisable(); });
        }
    }
}

void Lifecycle::Destroy(GameObject& root) {
    Deactivate(root);
    WalkScope scope;
    auto children = ChildrenOf(root);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->parent_ == &root) {
            Destroy(**it);
        }
    }
    std::vector<Component*> components;
    for (const auto& c : root.components_) {
        components.push_back(c.get());
    }
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (!Gone(*it)) {
            DestroyComponent(**it);
        }
    }
}

void Lifecycle::ComponentAdded(Component& component) {
    GameObject& owner = *component.owner_;
    if (!owner.IsLiveAndActive()) {
        return;
    }
    component.awoken_ = true;
    Guarded([&component] { component.Awake(); });
    if (component.enabled_ && !component.enabledCalled_ && owner.IsLiveAndActive()) {
        component.enabledCalled_ = true;
        Guarded([&component] { component.OnEnable(); });
    }
}

void Lifecycle::EnabledChanged(Component& component) {
    if (component.destroyed_) {
        return;
    }
    if (component.enabled_) {
        if (component.enabledCalled_ || !component.owner_->IsLiveAndActive()) {
            return;
        }
        if (!component.awoken_) {
            component.awoken_ = true;
            Guarded([&component] { component.Awake(); });
        }
        component.enabledCalled_ = true;
        Guarded([&component] { component.OnEnable(); });
    } else if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        Guarded([&component] { component.OnDisable(); });
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.destroyed_) {
        return;
    }
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        Guarded([&component] { component.OnDisable(); });
    }
    component.destroyed_ = true;
    if (component.awoken_) {
        Guarded([&component] { component.OnDestroy(); });
    }
    component.subscriptions_.Dispose();
}

void Lifecycle::Collect(const GameObject& root, std::vector<Component*>& out) {
    if (!root.activeSelf_ || root.destroyPending_) {
        return;
    }
    // The transform (always first) has no per-frame behaviour.
    for (std::size_t i = 1; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        if (c->enabledCalled_ && !c->destroyPending_) {
            out.push_back(c);
        }
    }
    for (const auto& child : root.children_) {
        Collect(*child, out);
    }
}

void Lifecycle::Update(const GameObject& root) {
    WalkScope scope;
    std::vector<Component*> components;
    Collect(root, components);
    for (Component* c : components) {
        if (!Gone(c) && !c->started_ && c->enabledCalled_ && !c->destroyPending_) {
            c->started_ = true;
            Guarded([c] { c->Start(); });
        }
    }
    for (Component* c : components) {
        if (!Gone(c) && c->started_ && c->enabledCalled_ && !c->destroyPending_ && !c->owner_->IsDestroyPending()) {
            Guarded([c] { c->Update(); });
        }
    }
}

void Lifecycle::LateUpdate(const GameObject& root) {
    WalkScope scope;
    std::vector<Component*> components;
    Collect(root, components);
    for (Component* c : components) {
        if (!Gone(c) && c->started_ && c->enabledCalled_ && !c->destroyPending_ && !c->owner_->IsDestroyPending()) {
            Guarded([c] { c->LateUpdate(); });
        }
    }
}

}  // namespace Platform
