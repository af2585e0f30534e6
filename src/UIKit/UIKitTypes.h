#pragma once

namespace Platform {
class TypeRegistry;
}

namespace UIKit {

// Makes the framework's components known to templates by name.
void RegisterUIKitTypes(Platform::TypeRegistry& registry);

}  // namespace UIKit
