#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Platform {

class Scene;
class Transform;
class RectTransform;

enum class TransformKind { Spatial, Rect };

// A named node of the scene tree. A parent owns its children; a scene owns its root objects;
// an object in no scene (a freshly loaded template, a clone) is owned by whoever holds its
// unique_ptr and gets no lifecycle calls until it is added to a scene.
//
// Changes during a frame: adding, moving and activating take effect at once (the frame's walks
// work on snapshots), destroying is deferred to the end of the frame.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject", TransformKind kind = TransformKind::Spatial);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    static std::unique_ptr<GameObject> Create(std::string name, TransformKind kind = TransformKind::Spatial) {
        return std::make_unique<GameObject>(std::move(name), kind);
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() const;
    // The rect transform of a UI object, else null.
    RectTransform* GetRectTransform() const;

    // --- hierarchy
    // Null for a root object (of a scene or detached).
    GameObject* Parent() const;
    Scene* GetScene() const;
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_.at(index); }
    std::vector<GameObject*> Children() const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Takes a detached object as the child at index (appended by default).
    GameObject& AddChild(std::unique_ptr<GameObject> child, std::size_t index = static_cast<std::size_t>(-1));
    GameObject& CreateChild(std::string name, TransformKind kind = TransformKind::Spatial);
    // Moves an object that already has an owner (a parent or a scene) under another parent;
    // null makes it a root of its scene. Keeps local values.
    void SetParent(GameObject* parent);
    // Takes the object out of its tree and hands its ownership to the caller.
    std::unique_ptr<GameObject> Detach();
    bool IsAncestorOf(const GameObject& other) const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::unique_ptr<Component>(std::move(component)));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->destroyed_) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->destroyed_) {
                result.push_back(found);
            }
        }
        return result;
    }
    // Calls f(T&) for each live component of type T, in order, without building a list: for
    // walks that run every frame.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->destroyed_) f(*found);
        }
    }
    // Depth first, this object first, children in sibling order. Inactive objects are
    // skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&found](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        Walk(includeInactive, [&result](const GameObject& object) {
            for (T* c : object.GetComponents<T>()) {
                result.push_back(c);
            }
            return true;
        });
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Whether `object` is a GameObject that has been made and not yet deleted (it may be in no
    // scene). For references kept across frames, such as a pointer's pressed object.
    static bool Exists(const GameObject* object);

    // The top of this object's tree: itself for a root object (of a scene or detached).
    const GameObject& Root() const;
    // Marks the tree this object is in as changed for what is drawn from it, so that only the
    // canvases of changed trees rebuild (UIVersion, Canvas). The stamp lives on the root.
    void MarkTreeChanged() const { Root().treeStamp_ = ++treeClock_; }
    std::uint64_t TreeStamp() const { return Root().treeStamp_; }
    // The last stamp given to any tree.
    static std::uint64_t TreeClock() { return treeClock_; }

    // "A/B/C": child A, its child B, its child C (first match by name in sibling order).
    // "" and "." are this object. Null when nothing matches.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, joined by '/'.
    std::string Path() const;

    // A deep copy in no scene: names, active flags and every component's registered fields.
    // References into the copied tree point into the copy.
    std::unique_ptr<GameObject> Clone() const;

    // Deferred to the end of the frame in a scene; at once for an object in no scene.
    // Destroying a detached root is the owner's business (reset its unique_ptr).
    void Destroy();
    // This object or one of its ancestors is destroyed at the end of the frame.
    bool IsDestroyPending() const;

    // Pre-order over this subtree; visit returns false to stop.
    void Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    mutable std::uint64_t treeStamp_ = 0;
    static inline std::uint64_t treeClock_ = 0;
    friend class Lifecycle;
    friend class Scene;
    friend class Component;

    std::unique_ptr<GameObject> TakeChild(GameObject& child);
    bool IsLiveAndActive() const { return GetScene() != nullptr && ActiveInHierarchy(); }

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* sceneOfRootNode_ = nullptr;  // set only on a scene's hidden root node
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Platform
