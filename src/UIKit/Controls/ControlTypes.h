#pragma once

namespace Platform {
class TypeRegistry;
}

namespace UIKit {

// The busy indicator, the titled button and the selectable image, for templates by name.
void RegisterControlTypes(Platform::TypeRegistry& registry);

}  // namespace UIKit
