/*
 * Hands the two animation components and the state machine asset to the registry it is given, with
 * one call for each type.
 */
#include "Platform/Animation/AnimationTypes.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/ClipPlayer.h"
#include "Platform/Scene/TypeRegistry.h"

namespace Platform {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<ClipPlayer>();
    registry.Register<AnimatorController>();
}

}  // namespace Platform
