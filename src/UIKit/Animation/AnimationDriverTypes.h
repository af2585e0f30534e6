#pragma once

namespace Platform {
class TypeRegistry;
}

namespace UIKit {

// The animator observer and the two clip players, for templates by name.
void RegisterAnimationDriverTypes(Platform::TypeRegistry& registry);

}  // namespace UIKit
