/*
 * Hands the lane area and touch layer component types to the registry it is given and keeps no
 * state itself.
 */
#include "Velmora.Presentation/Play/Input/PlayInputTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Play/Input/InputLaneView.h"
#include "Velmora.Presentation/Play/Input/InputView.h"

namespace Velmora::Presentation {

void RegisterPlayInputTypes(Platform::TypeRegistry& registry) {
    registry.Register<InputLaneView>();
    registry.Register<InputView>();
}

}  // namespace Velmora::Presentation
