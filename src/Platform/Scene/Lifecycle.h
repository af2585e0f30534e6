#pragma once

#include <vector>

namespace Platform {

class Component;
class GameObject;

// The one place that decides when and in which order components hear of their lifecycle.
//
//  becoming active (added to a scene, SetActive(true), parent activated):
//      pre-order (the object, then its children in sibling order); on each object, its
//      components in order: Awake (first time only), then OnEnable if enabled.
//  becoming inactive (SetActive(false), detached from the scene):
//      post-order in reverse (last child's subtree first, the object last); on each object,
//      its components in reverse order: OnDisable.
//  destroyed (end of the frame): as becoming inactive, then, in the same reverse post-order,
//      OnDestroy for every component that awoke.
//  each frame: Start for every active-and-enabled component that has not started (in tree
//      order), then Update for all of them, then, in a second walk, LateUpdate. Components
//      that appear during a walk join on the next frame.
//
// Every callback is called through one guard: an exception is logged and the walk goes on.
// The walks work on snapshots of children and components, so a callback may add, move, detach
// or delete objects: what it deletes is skipped, what it adds joins as described above. The
// snapshots reuse their memory from walk to walk; a steady frame allocates nothing.
namespace Detail {
// Components and objects tell the walks of their making and deleting (Lifecycle.cpp).
void NoteGone(const void* componentOrObject);
void NoteMade(const void* componentOrObject);
}  // namespace Detail

class Lifecycle {
public:
    static void Activate(GameObject& root);
    static void Deactivate(GameObject& root);
    static void Destroy(GameObject& root);
    static void ComponentAdded(Component& component);
    static void EnabledChanged(Component& component);
    static void DestroyComponent(Component& component);

    static void Update(const GameObject& root);
    static void LateUpdate(const GameObject& root);

private:
    static void Collect(const GameObject& root, std::vector<Component*>& out);
};

}  // namespace Platform
