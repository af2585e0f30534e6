#include "Velmora.AppMain/Scenes/GameTypes.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.AppMain/Application/ApplicationDelegate.h"
#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Presentation/Play/Highway/HighwayTypes.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneViews.h"
#include "Velmora.Presentation/Scenes/PlaceholderSceneView.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::AppMain {

void RegisterGameTypes(Platform::TypeRegistry& registry) {
    registry.Register<ApplicationDelegate>();
    RegisterFirstRunSceneTypes(registry);
    Presentation::RegisterSceneViewTypes(registry);
    Presentation::RegisterTransitionTypes(registry);
    Presentation::RegisterHighwayTypes(registry);
    Presentation::RegisterPlaySceneTypes(registry);
}

}  // namespace Velmora::AppMain
