#pragma once

namespace Platform {
class TypeRegistry;
}

namespace UIKit {

// The canvas set-up components and the canvas profile, for templates by name.
void RegisterCanvasTypes(Platform::TypeRegistry& registry);

}  // namespace UIKit
