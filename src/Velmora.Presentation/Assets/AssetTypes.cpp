/*
 * Enters the folder's two components into the caller's registry by type alone; no instance is
 * created here.
 */
#include "Velmora.Presentation/Assets/AssetTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Assets/SpriteLoader.h"
#include "Velmora.Presentation/Assets/UISpriteRepository.h"

namespace Velmora::Presentation {

void RegisterAssetTypes(Platform::TypeRegistry& registry) {
    registry.Register<SpriteLoader>();
    registry.Register<UISpriteRepository>();
}

}  // namespace Velmora::Presentation
