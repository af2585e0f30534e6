#pragma once

namespace Platform {
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// The result screens' components, for their templates.
void RegisterPlayResultTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
