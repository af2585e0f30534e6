#pragma once

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The play HUD's components, for its templates.
void RegisterHudTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
