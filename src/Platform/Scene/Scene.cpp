/*
 * Keeps a scene's objects as children of one nameless root node and drives their lifecycle walks
 * from there. Destruction is deferred: QueueDestroy collects objects and components, and EndFrame
 * runs their callbacks and then removes them. Clear does the same at once for the whole tree.
 * ForgetPending keeps the two queues free of pointers into a subtree that is about to go.
 */
#include "Platform/Scene/Scene.h"

#include <algorithm>

#include "Platform/Scene/Lifecycle.h"

namespace Platform {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>("")) {
    root_->sceneOfRootNode_ = this;
}

// Clearing first lets the callbacks run while the scene's members and subscriptions still exist.
Scene::~Scene() {
    Clear();
    subscriptions_.Dispose();
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    return root_->AddChild(std::move(object));
}

GameObject& Scene::CreateRoot(std::string name, TransformKind kind) {
    return AddRoot(std::make_unique<GameObject>(std::move(name), kind));
}

std::vector<GameObject*> Scene::RootObjects() const {
    return root_->Children();
}

GameObject* Scene::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    return root_->Find(path);
}

void Scene::Update() {
    Lifecycle::Update(*root_);
}

void Scene::LateUpdate() {
    Lifecycle::LateUpdate(*root_);
}

// Each entry leaves its queue before its callbacks run, since those may append to the same vector.
// Components are drained before each object.
void Scene::EndFrame() {
    // Callbacks may destroy more; whatever they queue is handled in the same pass.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        while (!pendingComponents_.empty()) {
            Component* c = pendingComponents_.front();
            pendingComponents_.erase(pendingComponents_.begin());
            // The owner is read while the component is alive; the erase below frees it.
            GameObject& owner = c->Owner();
            Lifecycle::DestroyComponent(*c);
            std::erase_if(owner.components_, [c](const auto& owned) { return owned.get() == c; });
        }
        if (!pendingObjects_.empty()) {
            GameObject* object = pendingObjects_.front();
            pendingObjects_.erase(pendingObjects_.begin());
            Lifecycle::Destroy(*object);
            // Entries for objects inside this subtree would dangle once it is gone.
            ForgetPending(*object);
            if (object->parent_ != nullptr) {
                object->parent_->TakeChild(*object);
            }
        }
    }
}

// The queues can be dropped because every root goes anyway. The loop walks a copied list, and the
// parent check skips an object that a callback has moved elsewhere.
void Scene::Clear() {
    pendingObjects_.clear();
    pendingComponents_.clear();
    for (GameObject* object : RootObjects()) {
        if (object->parent_ == root_.get()) {
            Lifecycle::Destroy(*object);
            // Callbacks on the way down may queue parts of this tree; they go with it now.
            ForgetPending(*object);
            root_->TakeChild(*object);
        }
    }
}

void Scene::QueueDestroy(GameObject& object) {
    pendingObjects_.push_back(&object);
}

// Queue a component only once: EndFrame frees it at its first entry, and a second would dangle.
void Scene::QueueDestroy(Component& component) {
    pendingComponents_.push_back(&component);
}

// Must run before the subtree is taken out, as it reads owners and ancestry. The pending flag is
// reset together with the entry.
void Scene::ForgetPending(const GameObject& subtree) {
    const auto inside = [&subtree](const GameObject* o) { return o == &subtree || subtree.IsAncestorOf(*o); };
    std::erase_if(pendingObjects_, [&](GameObject* o) {
        if (inside(o)) {
            o->destroyPending_ = false;
            return true;
        }
        return false;
    });
    std::erase_if(pendingComponents_, [&](Component* c) {
        if (inside(&c->Owner())) {
            c->destroyPending_ = false;
            return true;
        }
        return false;
    });
}

}  // namespace Platform
