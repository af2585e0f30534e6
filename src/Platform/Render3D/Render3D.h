#pragma once

// The 3D part of the engine, drawn into the same picture as the UI and beneath it.
//
// What it has:
// - Camera: perspective or orthographic, field of view, near and far planes, viewport
//   rectangle, depth order and culling mask; the projection matrix; world, viewport and
//   screen conversions; rays through viewport or screen points; Ray and Plane for hits.
// - Renderer3D items, drawn back to front by each camera with SDL_RenderGeometry
//   (SceneRenderer3D, owned by the engine): Sprite3D (a picture or coloured quad, optionally
//   a billboard), ProceduralMesh (triangles written by code, buffers kept), LineRenderer
//   (a camera-facing strip with a width curve, colour gradient and stretched or tiled
//   picture) and ParticleEmitter (rate and bursts, start ranges, size and colour over life,
//   gravity, local or world space, a fixed pool).
// - RegisterRender3DTypes for templates.
//
// What it does not do yet: no depth buffer (items overlap in drawing order, and one item's
// triangles in their own order), no perspective-correct texturing (SDL interpolates across
// the screen), no lighting or materials beyond a tint and one picture, no particle shapes
// other than a cone, no collisions or sub-emitters. Sizes and widths over life are keyed curves, colours
// gradients of keys (OverLife.h).

#include "Platform/Render3D/Camera.h"
#include "Platform/Render3D/LineRenderer.h"
#include "Platform/Render3D/ParticleEmitter.h"
#include "Platform/Render3D/ProceduralMesh.h"
#include "Platform/Render3D/Ray.h"
#include "Platform/Render3D/SceneRenderer3D.h"
#include "Platform/Render3D/Sprite3D.h"

namespace Platform {

class TypeRegistry;

// Camera, Sprite3D, ProceduralMesh, LineRenderer and ParticleEmitter, for templates.
void RegisterRender3DTypes(TypeRegistry& registry);

}  // namespace Platform
