#pragma once

namespace Platform {
class TypeRegistry;
}

namespace Velmora::Presentation {

// The input layer's components, for the play scene's templates: InputView, InputLaneView.
void RegisterPlayInputTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
