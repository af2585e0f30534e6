#pragma once

namespace Platform {
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// The hit effects' and the stage background's components, for templates.
void RegisterPlayEffectsTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
