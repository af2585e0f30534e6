#pragma once

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The views of the title, terms, tutorial, licence, release-note and notice screens.
void RegisterInfoScreenTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
