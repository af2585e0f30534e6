#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

// A loaded scene: its root objects, what they destroyed this frame, and subscriptions that
// live as long as it does. Objects added to a scene are live: they get lifecycle calls.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object with the usual callbacks.
    ~Scene();

    const std::string& Name() const { return name_; }

    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    GameObject& CreateRoot(std::string name, TransformKind kind = TransformKind::Spatial);
    std::vector<GameObject*> RootObjects() const;
    // The first segment names a root object: "Canvas/Panel/OK".
    GameObject* Find(std::string_view path) const;

    // One frame's walks, then the frame's deferred destruction.
    void Update();
    void LateUpdate();
    void EndFrame();

    // Destroys every root object now, with callbacks (used when the scene is unloaded).
    void Clear();

    Foundation::CompositeSubscription& Subscriptions() { return subscriptions_; }

private:
    friend class GameObject;
    friend class Component;

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void ForgetPending(const GameObject& subtree);

    std::string name_;
    std::unique_ptr<GameObject> root_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Platform
