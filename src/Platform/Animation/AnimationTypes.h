#pragma once

namespace Platform {

class TypeRegistry;

// Animator, ClipPlayer and the AnimatorController settings asset, for templates.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Platform
