#pragma once

namespace Platform {
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// The note highway's components and its settings asset, for templates and scene files.
void RegisterHighwayTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
