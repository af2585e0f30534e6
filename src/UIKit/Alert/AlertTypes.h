#pragma once

namespace Platform {
class TypeRegistry;
}

namespace UIKit {

// The alert view, for templates by name.
void RegisterAlertTypes(Platform::TypeRegistry& registry);

}  // namespace UIKit
