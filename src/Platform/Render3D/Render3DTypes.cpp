/*
 * Registers the five concrete 3D component types for templates; Renderer3D itself is abstract and
 * is left out.
 */
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/TypeRegistry.h"

namespace Platform {

void RegisterRender3DTypes(TypeRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<Sprite3D>();
    registry.Register<ProceduralMesh>();
    registry.Register<LineRenderer>();
    registry.Register<ParticleEmitter>();
}

}  // namespace Platform
