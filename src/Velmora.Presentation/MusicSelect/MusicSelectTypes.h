#pragma once

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The music select screen's components, as its templates name them.
void RegisterMusicSelectTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
