#pragma once

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The components of this folder that templates may name (SpriteLoader, UISpriteRepository).
void RegisterAssetTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
