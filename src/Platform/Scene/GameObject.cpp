/*
 * Implements the object tree: who owns whom, moving and cloning subtrees, looking objects up, and
 * destruction. Parents own their children through unique_ptr and children point back through
 * parent_, so the two links must change together. A scene's top-level objects hang under a hidden
 * root node, which alone carries the scene pointer; climbing parent_ therefore gives the scene,
 * while Parent hides that node. Operations that change whether an object is live compare its state
 * before and after and tell Lifecycle once the links or flags are in place. In a scene, Destroy
 * only marks and queues; outside one, it deletes at once.
 */
#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include <fmt/format.h>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"
#include "Platform/Scene/Lifecycle.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

namespace {
// Every object alive; objects are made and deleted on the main thread only. Never freed, so
// objects that outlive main (held by statics) can still leave it.
std::unordered_set<const GameObject*>& LiveObjects() {
    static auto* objects = new std::unordered_set<const GameObject*>;
    return *objects;
}
}  // namespace

// Compares addresses without dereferencing, so it may be asked about a pointer to a deleted
// object. A new object at a reused address counts as existing.
bool GameObject::Exists(const GameObject* object) {
    return object != nullptr && LiveObjects().count(object) != 0;
}

GameObject::GameObject(std::string name, TransformKind kind) : name_(std::move(name)) {
    Detail::NoteMade(this);
    LiveObjects().insert(this);
    // The transform is put into slot 0 directly, since AddComponent refuses transforms.
    // GetTransform and CloneNode count on it being there for the object's whole life.
    std::unique_ptr<Component> transform;
    if (kind == TransformKind::Rect) {
        transform = std::make_unique<RectTransform>();
    } else {
        transform = std::make_unique<Transform>();
    }
    transform->owner_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    Detail::NoteGone(this);
    // Removed before anything else is torn down, so callbacks run by the destructor already see
    // Exists answer false for this object.
    LiveObjects().erase(this);
    // Children go first, while this object's transform and other components still exist.
    children_.clear();
    // An object deleted by its owner rather than destroyed through a scene still tells the
    // components that awoke; a destructor cannot let their exceptions out.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        Component& c = **it;
        // Skips components that never awoke and those already destroyed, so OnDestroy is not run a
        // second time.
        if (c.awoken_ && !c.destroyed_) {
            Foundation::Guarded([&c] { Lifecycle::DestroyComponent(c); });
        }
    }
    components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    Transform::NoteChangeIn(*this);
    if (!active) {
        // Must be read before the flag changes, or the object would already look inactive and
        // Deactivate would be skipped. Under an inactive ancestor only the flag changes.
        const bool wasLive = IsLiveAndActive();
        activeSelf_ = false;
        if (wasLive) {
            Lifecycle::Deactivate(*this);
        }
        return;
    }
    activeSelf_ = true;
    if (IsLiveAndActive()) {
        Lifecycle::Activate(*this);
    }
}

// The cast needs no check because the constructor puts a Transform or RectTransform first.
Transform& GameObject::GetTransform() const {
    return static_cast<Transform&>(*components_.front());
}

RectTransform* GameObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(components_.front().get());
}

// Climbs with Parent, so inside a scene it stops at the top-level object and not at the scene's
// hidden root node.
const GameObject& GameObject::Root() const {
    const GameObject* top = this;
    for (const GameObject* up = Parent(); up != nullptr; up = up->Parent()) top = up;
    return *top;
}

GameObject* GameObject::Parent() const {
    // A top-level object in a scene answers null although parent_ is set. Code that needs the real
    // owner, such as SetParent and Detach, uses parent_ instead.
    return parent_ == nullptr || parent_->sceneOfRootNode_ != nullptr ? nullptr : parent_;
}

Scene* GameObject::GetScene() const {
    const GameObject* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    // Null when the topmost object is not a scene's root node, as in a detached tree.
    return top->sceneOfRootNode_;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> result;
    result.reserve(children_.size());
    for (const auto& child : children_) {
        result.push_back(child.get());
    }
    return result;
}

std::size_t GameObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    // A detached object answers 0, the same as a first child.
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    Transform::NoteChangeIn(*this);
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    // The index is the final position, counted after removal. In A, B, C, D, moving A to 2 leaves
    // B, C, D and inserts it to give B, C, A, D. Clamping to size - 1 makes any larger index mean
    // last, and keeps the insertion within the shortened list.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->children_.size() - 1);
    }
}

bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent_; o != nullptr; o = o->parent_) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child, std::size_t index) {
    if (!child) {
        throw std::invalid_argument("AddChild: no object");
    }
    // An object with a parent is still owned by it, so it has to be detached first; a scene's root
    // node cannot be added anywhere.
    if (child->parent_ != nullptr || child->sceneOfRootNode_ != nullptr) {
        throw std::logic_error(fmt::format("AddChild: \"{}\" already has a parent", child->name_));
    }
    // A cycle would make each climb along parent_ endless.
    if (child.get() == this || child->IsAncestorOf(*this)) {
        throw std::invalid_argument(fmt::format("AddChild: \"{}\" cannot become its own descendant", child->name_));
    }
    GameObject& added = *child;
    child->parent_ = this;
    Transform::NoteChangeIn(*this);
    // An index past the end appends.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // Under a scene's root node the new object starts a tree of its own.
    added.MarkTreeChanged();
    // Done last because being live depends on the ancestors, which can be reached only once the
    // child is linked in.
    if (added.IsLiveAndActive()) {
        Lifecycle::Activate(added);
    }
    return added;
}

GameObject& GameObject::CreateChild(std::string name, TransformKind kind) {
    return AddChild(std::make_unique<GameObject>(std::move(name), kind));
}

// Unlinks the child and hands over ownership without running any lifecycle method; callers do that
// themselves. Dropping the returned pointer deletes the child.
std::unique_ptr<GameObject> GameObject::TakeChild(GameObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            children_.erase(it);
            Transform::NoteChangeIn(*this);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    throw std::logic_error("TakeChild: not a child");
}

void GameObject::SetParent(GameObject* parent) {
    if (parent_ == nullptr) {
        throw std::logic_error(fmt::format("SetParent: \"{}\" is detached; add it with AddChild", name_));
    }
    Scene* oldScene = GetScene();
    // Null means becoming a top-level object of the current scene, which in the tree is a child of
    // its root node.
    if (parent == nullptr) {
        if (oldScene == nullptr) {
            throw std::logic_error(fmt::format("SetParent: \"{}\" is in no scene and cannot become a root", name_));
        }
        parent = oldScene->root_.get();
    }
    // Checked before anything is unlinked, so a refused move leaves the tree as it was.
    if (parent == this || IsAncestorOf(*parent)) {
        throw std::invalid_argument(fmt::format("SetParent: \"{}\" cannot become its own descendant", name_));
    }
    // Keeping the same parent also keeps the sibling position; a real move puts the object last.
    if (parent == parent_) {
        return;
    }
    // Taken before the move to compare with the state after it. Moving between two live places
    // runs neither Deactivate nor Activate, so components see no disable and enable.
    const bool wasLive = IsLiveAndActive();
    if (oldScene != nullptr && oldScene != parent->GetScene()) {
        oldScene->ForgetPending(*this);
    }
    auto owned = parent_->TakeChild(*this);
    owned->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    const bool isLive = IsLiveAndActive();
    if (wasLive && !isLive) {
        Lifecycle::Deactivate(*this);
    } else if (!wasLive && isLive) {
        Lifecycle::Activate(*this);
    }
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_ == nullptr) {
        throw std::logic_error(fmt::format("Detach: \"{}\" is already detached", name_));
    }
    if (Scene* scene = GetScene()) {
        scene->ForgetPending(*this);
        if (ActiveInHierarchy()) {
            // Runs while the object is still linked, so its components can still reach their
            // parent and scene.
            Lifecycle::Deactivate(*this);
        }
    }
    return parent_->TakeChild(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        throw std::invalid_argument("AddComponent: no component");
    }
    // The cast also catches RectTransform, so an object keeps exactly the transform it was made
    // with.
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw std::logic_error(fmt::format("AddComponent: \"{}\" already has its transform", name_));
    }
    if (component->owner_ != nullptr) {
        throw std::logic_error("AddComponent: the component belongs to another object");
    }
    Component& added = *component;
    component->owner_ = this;
    components_.push_back(std::move(component));
    // Called only after the owner is set and the component is in the list, so code run from here
    // can already use its object.
    Lifecycle::ComponentAdded(added);
    return added;
}

// Walks down by child name, taking the first match at each level, active or not. An empty path
// gives this object itself, and a missing segment gives null. There is no way up: ".." is looked
// up as a child's name.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        // For "Panel//Title" the segments are "Panel", an empty one that is skipped, and "Title".
        // A trailing slash changes nothing.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty() || segment == ".") {
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = Parent(); o != nullptr; o = o->Parent()) {
        // Built from the end: "Title" becomes "/Title", then "Panel/Title". The result starts with
        // the root's own name, which Find called on that root would take for a child.
        path.insert(0, 1, '/').insert(0, o->name_);
    }
    return path;
}

namespace {

// Copies the structure only, parents before children, and notes each original and its copy in map
// and pairs. Field values are left to Clone.
std::unique_ptr<GameObject> CloneNode(const GameObject& source, CloneMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(
        source.Name(), source.GetRectTransform() != nullptr ? TransformKind::Rect : TransformKind::Spatial);
    copy->SetActive(source.ActiveSelf());
    map.objects[&source] = copy.get();
    map.components[&source.GetTransform()] = &copy->GetTransform();
    pairs.emplace_back(&source.GetTransform(), &copy->GetTransform());
    // Starts at 1 because the new object was built with its own transform, already paired above.
    for (std::size_t i = 1; i < source.ComponentCount(); ++i) {
        const Component& original = source.ComponentAt(i);
        const TypeInfo& type = original.Type();
        // Throwing midway leaks nothing: the unfinished copy is owned by the unique_ptrs on the
        // stack.
        if (!type.CanCreate()) {
            throw std::logic_error(
                fmt::format("cannot clone \"{}\": component {} cannot be created by name", source.Path(), type.Name()));
        }
        auto created = type.Create();
        auto* component = dynamic_cast<Component*>(created.get());
        if (component == nullptr) {
            throw std::logic_error(
                fmt::format("cannot clone \"{}\": {} is not a component", source.Path(), type.Name()));
        }
        // Ownership moves to the Component pointer, which may differ from the created one's address.
        std::unique_ptr<Component> owned(component);
        static_cast<void>(created.release());
        Component& added = copy->AddComponent(std::move(owned));
        map.components[&original] = &added;
        pairs.emplace_back(&original, &added);
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        copy->AddChild(CloneNode(source.Child(i), map, pairs));
    }
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> GameObject::Clone() const {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CloneNode(*this, map, pairs);
    // Fields are copied once every copy exists, so references inside the tree can be mapped.
    for (const auto& [from, to] : pairs) {
        from->Type().CopyFields(*from, *to, map);
    }
    return copy;
}

// Takes one of three ways: queued in a scene, deleted at once under a parent without a scene, or
// refused for a detached object, whose owner holds it.
void GameObject::Destroy() {
    if (sceneOfRootNode_ != nullptr) {
        throw std::logic_error("a scene's root node cannot be destroyed");
    }
    if (Scene* scene = GetScene()) {
        // The flag keeps repeated calls from queueing the object twice.
        if (!destroyPending_) {
            destroyPending_ = true;
            scene->QueueDestroy(*this);
        }
        return;
    }
    if (parent_ == nullptr) {
        throw std::logic_error(fmt::format("\"{}\" has no parent or scene: its owner deletes it", name_));
    }
    // The lifecycle runs first, while the object is still whole and linked. After the next line
    // this object is gone, so nothing may follow that uses its members.
    Lifecycle::Destroy(*this);
    parent_->TakeChild(*this);  // the returned owner deletes this object
}

// A pending ancestor counts as well, since destroying it takes this object along.
bool GameObject::IsDestroyPending() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o->destroyPending_) {
            return true;
        }
    }
    return false;
}

namespace {

// Answers false when the visit stopped the walk.
bool WalkFrom(const GameObject& object, bool includeInactive, const std::function<bool(const GameObject&)>& visit) {
    if (!visit(object)) {
        return false;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        // An inactive child is skipped with its whole subtree, even if objects below it are active
        // themselves. A false result is passed up through each level, so the walk ends at once.
        if ((includeInactive || child.ActiveSelf()) && !WalkFrom(child, includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void GameObject::Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // The ancestors are checked only here. Below the start each object's own flag is enough,
    // because the walk enters a child only after its parent passed.
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    WalkFrom(*this, includeInactive, visit);
}

}  // namespace Platform
