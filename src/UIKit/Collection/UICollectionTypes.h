#pragma once

namespace Platform {
class TypeRegistry;
}

namespace UIKit {

// Makes the collection view and its cell known to templates by name.
void RegisterUICollectionTypes(Platform::TypeRegistry& registry);

}  // namespace UIKit
