/*
 * Turns activation, enabling, destruction and frame ticks into component callbacks, using four
 * flags kept on each component: awoken_, enabledCalled_, started_ and destroyed_. Each flag
 * changes just before its callback, so a callback that re-enters this code sees the new state.
 * enabledCalled_ pairs OnEnable with OnDisable, and Collect reads it to pick what a frame runs.
 * Walks hold raw pointers in a Snapshot inside a WalkScope, and ask Gone before touching a pointer
 * that an earlier callback may have deleted. Nothing is locked, so walks, making and deleting must
 * share one thread.
 */
#include "Platform/Scene/Lifecycle.h"

#include <unordered_set>
#include <vector>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {
namespace {

// Objects and components deleted while a walk holds them in its snapshot; the walk skips them.
// One made during the walk may take a deleted one's address, so being made takes it out again.
int walkDepth = 0;
// Addresses are only compared here, so an entry may outlive what it pointed to.
std::unordered_set<const void*> goneDuringWalk;

// Nested walks share one set, cleared only when the outermost ends. If Update (depth 1) runs a
// callback that calls Activate (depth 2), the return to depth 1 keeps the entries, because
// Update's snapshot may still hold those addresses.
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

// The empty test spares the hash lookup in a walk during which nothing was deleted.
bool Gone(const void* p) {
    return !goneDuringWalk.empty() && goneDuringWalk.contains(p);
}

// A walk's snapshot of children or components, on memory lent out and given back, so that the
// walks of every frame reuse the same few lists instead of allocating one each; a walk inside
// a callback (an object activated during Update) borrows another.
template <class T>
class Snapshot {
public:
    Snapshot() {
        auto& spare = Spare();
        if (!spare.empty()) {
            // Moving the vector brings its capacity along; pop_back then drops the hollow element
            // left behind.
            list_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() {
        // clear keeps the capacity and ensures that the next borrower starts with an empty list.
        list_.clear();
        // push_back may allocate, and an exception must not escape a destructor.
        try {
            Spare().push_back(std::move(list_));
        } catch (...) {
            // Out of memory: the list is simply freed.
        }
    }

    std::vector<T*>& List() { return list_; }

private:
    // Never destroyed: a scene destroyed at exit still walks.
    static std::vector<std::vector<T*>>& Spare() {
        // Being a static in a template, this is a separate pool for each T.
        static auto* spare = new std::vector<std::vector<T*>>();
        return *spare;
    }

    std::vector<T*> list_;
};

void TakeComponents(const std::vector<std::unique_ptr<Component>>& components, std::vector<Component*>& out) {
    for (const auto& c : components) {
        out.push_back(c.get());
    }
}

void TakeChildren(const std::vector<std::unique_ptr<GameObject>>& children, std::vector<GameObject*>& out) {
    for (const auto& child : children) {
        out.push_back(child.get());
    }
}

}  // namespace

using Foundation::Guarded;

namespace Detail {
void NoteGone(const void* componentOrObject) {
    // With no walk running, no snapshot can hold the address, so there is nothing to record.
    if (walkDepth > 0) {
        goneDuringWalk.insert(componentOrObject);
    }
}
void NoteMade(const void* componentOrObject) {
    if (walkDepth > 0 && !goneDuringWalk.empty()) {
        goneDuringWalk.erase(componentOrObject);
    }
}
}  // namespace Detail

// Safe to repeat on a subtree that is partly active: the flags pass over components that already
// had their calls.
void Lifecycle::Activate(GameObject& root) {
    if (!root.IsLiveAndActive()) {
        return;
    }
    WalkScope scope;
    Snapshot<Component> components;
    TakeComponents(root.components_, components.List());
    for (Component* c : components.List()) {
        // Gone has to be tested first, since the other tests read memory that a callback may have
        // freed. The object's state is read again for each component because an earlier one may
        // have switched it off.
        if (Gone(c) || c->destroyed_ || c->destroyPending_ || !root.IsLiveAndActive()) {
            continue;
        }
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded([c] { c->Awake(); });
        }
        // Awake may have deleted or disabled the component, or enabled it through a nested call,
        // so each condition is read afresh.
        if (!Gone(c) && c->enabled_ && !c->enabledCalled_ && root.IsLiveAndActive()) {
            c->enabledCalled_ = true;
            Guarded([c] { c->OnEnable(); });
        }
    }
    if (Gone(&root)) {
        return;
    }
    // Taken only after the object's own callbacks, so children that they added are included.
    Snapshot<GameObject> children;
    TakeChildren(root.children_, children.List());
    for (GameObject* child : children.List()) {
        // A callback may have moved the child away, deleted it or switched this object off.
        if (!Gone(child) && !Gone(&root) && child->parent_ == &root && child->activeSelf_ && root.IsLiveAndActive()) {
            Activate(*child);
        }
    }
}

// Goes by enabledCalled_, not by whether the object is active, so it works after the active flag
// has been cleared, and a second call finds nothing left to disable.
void Lifecycle::Deactivate(GameObject& root) {
    WalkScope scope;
    Snapshot<GameObject> children;
    TakeChildren(root.children_, children.List());
    auto& childList = children.List();
    for (auto it = childList.rbegin(); it != childList.rend(); ++it) {
        // A child that a callback moved to another parent is no longer this walk's concern.
        if (!Gone(*it) && !Gone(&root) && (*it)->parent_ == &root) {
            Deactivate(**it);
        }
    }
    if (Gone(&root)) {
        return;
    }
    Snapshot<Component> components;
    TakeComponents(root.components_, components.List());
    auto& componentList = components.List();
    for (auto it = componentList.rbegin(); it != componentList.rend(); ++it) {
        Component* c = *it;
        if (!Gone(c) && c->enabledCalled_) {
            c->enabledCalled_ = false;
            Guarded([c] { c->OnDisable(); });
        }
    }
}

// Runs the callbacks but frees nothing; releasing the objects is up to the caller. The whole
// subtree gets OnDisable before the first OnDestroy, and the Deactivate in each nested call only
// finds what a callback enabled again meanwhile.
void Lifecycle::Destroy(GameObject& root) {
    WalkScope scope;
    Deactivate(root);
    if (Gone(&root)) {
        return;
    }
    Snapshot<GameObject> children;
    TakeChildren(root.children_, children.List());
    auto& childList = children.List();
    for (auto it = childList.rbegin(); it != childList.rend(); ++it) {
        if (!Gone(*it) && !Gone(&root) && (*it)->parent_ == &root) {
            Destroy(**it);
        }
    }
    if (Gone(&root)) {
        return;
    }
    Snapshot<Component> components;
    TakeComponents(root.components_, components.List());
    auto& componentList = components.List();
    for (auto it = componentList.rbegin(); it != componentList.rend(); ++it) {
        if (!Gone(*it)) {
            DestroyComponent(**it);
        }
    }
}

// On an inactive or detached object awoken_ stays false, which leaves Awake to a later Activate. A
// disabled component on an active object still gets Awake, but no OnEnable.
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

// Expects enabled_ to hold the new value already.
void Lifecycle::EnabledChanged(Component& component) {
    if (component.destroyed_) {
        return;
    }
    if (component.enabled_) {
        if (component.enabledCalled_ || !component.owner_->IsLiveAndActive()) {
            return;
        }
        // Reached when a component is enabled before Activate gets to it. If A and B share an
        // object and A's Awake enables B, B awakes here, and Activate then finds both of its flags
        // set.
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
    // Set after OnDisable, so GetComponent still finds the component during that callback but no
    // longer during OnDestroy.
    component.destroyed_ = true;
    if (component.awoken_) {
        Guarded([&component] { component.OnDestroy(); });
    }
    // Runs for components that never awoke too, and after OnDestroy for the others.
    component.subscriptions_.Dispose();
}

// Stops at the first inactive or dying object, so its whole subtree is left out without asking
// each descendant about its ancestors.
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

// Every Start of the frame comes before the first Update, so an Update can rely on what the
// collected components set up in Start.
void Lifecycle::Update(const GameObject& root) {
    WalkScope scope;
    Snapshot<Component> snapshot;
    auto& components = snapshot.List();
    Collect(root, components);
    for (Component* c : components) {
        if (!Gone(c) && !c->started_ && c->enabledCalled_ && !c->destroyPending_) {
            // Not cleared when a component is disabled, so enabling it again does not repeat
            // Start.
            c->started_ = true;
            Guarded([c] { c->Start(); });
        }
    }
    for (Component* c : components) {
        // started_ can still be false here: if A's Start disables B and C's Start enables it
        // again, B missed its turn and waits for the next frame. IsDestroyPending also catches an
        // ancestor marked since Collect ran.
        if (!Gone(c) && c->started_ && c->enabledCalled_ && !c->destroyPending_ && !c->owner_->IsDestroyPending()) {
            Guarded([c] { c->Update(); });
        }
    }
}

// Collects afresh, so a component activated during Update is in the list, but without started_ it
// is passed over until it has had its Start.
void Lifecycle::LateUpdate(const GameObject& root) {
    WalkScope scope;
    Snapshot<Component> snapshot;
    auto& components = snapshot.List();
    Collect(root, components);
    for (Component* c : components) {
        if (!Gone(c) && c->started_ && c->enabledCalled_ && !c->destroyPending_ && !c->owner_->IsDestroyPending()) {
            Guarded([c] { c->LateUpdate(); });
        }
    }
}

}  // namespace Platform
