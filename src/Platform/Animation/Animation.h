#pragma once

// Animation for the engine: everything a designer authors in JSON to make things move.
//
// Implemented:
//   - keyed curves (AnimationCurve.h): Hermite and weighted Bezier segments, steps, clamped or
//     linear ends, a field type of any component or settings asset;
//   - easing (Easing.h) and tweens (Tween.h): move, scale, rotate, fade, fill, any float, any
//     value by callback, with delays, loops, sequences, a completion stream, cancellation with
//     the handle, the owner or the target, on scaled or unscaled frame time;
//   - clips (AnimationClip.h) of curves over component fields by path, sprite swaps and events;
//   - state machines (AnimatorController.h) with parameters, layers, clip and 1D blend states,
//     transitions with exit time, duration and conditions, any-state transitions, and the
//     Animator component that runs one (Animator.h); ClipPlayer for one-shot clips;
//   - a time source of our own (AnimationTime.h) that an animator can follow instead of the
//     frame time.
//
// Not yet: blend trees of more than one parameter, masks per layer, additive layers, root
// motion, state machines nested in states, cross-fades interrupted by another transition, events
// of the clips inside a blend state, curves over arbitrary reflected fields (clips know the
// fields listed in AnimationClip.h), and an animator naming its state machine by resource path
// (it is written inline in the template, or loaded with AnimatorController::Load and set in code).
//
// Nothing here allocates in a steady frame once warm: evaluating curves, running tweens and
// updating animators.

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/AnimationCurve.h"
#include "Platform/Animation/AnimationTime.h"
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/ClipPlayer.h"
#include "Platform/Animation/Easing.h"
#include "Platform/Animation/Tween.h"
