#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Animation/AnimationCurve.h"

namespace Platform {
class Camera;
}  // namespace Platform

namespace Velmora::Presentation {

// How far down the screen a note has come at progress t, from the far end (about 0.018 at
// t = 0) to the judgement line (about 1.0 at t = 1): a fast-growing exponential, so notes
// crawl far away and rush in near the line.
float ScreenSpaceCurve(float t);

// The progress keys t = 0.00, 0.01, ..., 1.25 (126 of them).
std::vector<float> DropCurveTimes();

// The screen-space motion itself as the position curve, every key weighted on both sides.
Platform::AnimationCurve CreateDropCurve();

// The same screen-space motion carried onto the highway's floor (y = 0) seen by `camera`: for
// each progress the ray through the point that far down between the far end (the world point
// (0, 0, far)) and the origin is cast onto the floor, and the key is the fraction of the way
// from where the first ray hit to the origin. Rays that miss add no key; `log` hears each hit.
Platform::AnimationCurve Create3DDropCurve(const Platform::Camera& camera, float far = 120.0f,
                                           const std::function<void(const std::string&)>& log = {});

// The depth where the first ray of Create3DDropCurve meets the floor: the start points' z
// that makes the stored curve exact.
float DropCurveStartDepth(const Platform::Camera& camera, float far = 120.0f);

}  // namespace Velmora::Presentation
