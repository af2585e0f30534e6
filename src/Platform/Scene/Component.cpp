/*
 * Holds the parts of a component that need its owner or scene: enabling, and the two ways of being
 * destroyed. In a scene, destruction is queued; outside one, it happens within the call.
 */
#include "Platform/Scene/Component.h"

#include <stdexcept>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Lifecycle.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

void Component::DescribeFields(FieldTable<Component>& table) {
    table.Field("enabled", &Component::enabled_);
}

const TypeInfo& Component::Type() const {
    return TypeOf<Component>();
}

Component::Component() {
    Detail::NoteMade(this);
}

Component::~Component() {
    Detail::NoteGone(this);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before a component has an owner only the flag changes.
    if (owner_ != nullptr) {
        Lifecycle::EnabledChanged(*this);
    }
}

void Component::Destroy() {
    if (destroyPending_ || destroyed_ || owner_ == nullptr) {
        return;
    }
    if (&owner_->GetTransform() == this) {
        throw std::logic_error("an object's transform cannot be destroyed; destroy the object");
    }
    if (Scene* scene = owner_->GetScene()) {
        destroyPending_ = true;
        scene->QueueDestroy(*this);
        return;
    }
    // The owner is kept in a local because erasing the entry deletes this component. Nothing after
    // that may touch its members.
    GameObject& owner = *owner_;
    Lifecycle::DestroyComponent(*this);
    std::erase_if(owner.components_, [this](const auto& c) { return c.get() == this; });
}

}  // namespace Platform
