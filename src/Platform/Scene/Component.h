#pragma once

#include <string_view>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/FieldTable.h"

namespace Platform {

class GameObject;
class Transform;
class Lifecycle;

// A piece of behaviour or data on a GameObject. The engine calls the lifecycle methods in the
// order fixed by Lifecycle (Lifecycle.h): Awake once when the object first becomes active in a
// loaded scene, OnEnable/OnDisable as it becomes active-and-enabled or stops being so, Start
// once before its first Update, Update and LateUpdate every frame, OnDestroy at the end of the
// frame it was destroyed in (only if it had awoken).
class Component : public Reflectable {
public:
    static constexpr std::string_view TypeName = "Component";
    static void DescribeFields(FieldTable<Component>& table);

    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    const TypeInfo& Type() const override;

    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in a loaded scene, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return enabledCalled_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Removed at the end of the frame (at once when its object is in no scene).
    void Destroy();

    template <class T>
    T* GetComponent() const;

    // Disposed when the component is destroyed, after OnDestroy.
    Foundation::CompositeSubscription& Subscriptions() { return subscriptions_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    Foundation::CompositeSubscription subscriptions_;
};

}  // namespace Platform
