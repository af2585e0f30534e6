/*
 * Holds what the title-to-home scene delegates share: the reflected view field, the check and
 * binding of that view, and the registration of the concrete delegate types.
 */
#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"

#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.AppMain/Scenes/FirstCharacterSelectSceneDelegate.h"
#include "Velmora.AppMain/Scenes/HomeSceneDelegate.h"
#include "Velmora.AppMain/Scenes/PlayResultSceneDelegate.h"
#include "Velmora.AppMain/Scenes/PlaySceneDelegate.h"
#include "Velmora.AppMain/Scenes/PrologueSceneDelegate.h"
#include "Velmora.AppMain/Scenes/TitleSceneDelegate.h"

namespace Velmora::AppMain {

void FirstRunSceneDelegate::DescribeFields(Platform::FieldTable<FirstRunSceneDelegate>& table) {
    table.Field("view", &FirstRunSceneDelegate::view);
}

void FirstRunSceneDelegate::BindView() {
    // An unset field stops here with the owner's path in the message, before the pointer is used.
    if (view == nullptr) throw std::logic_error(Owner().Path() + ": the scene delegate has no \"view\"");
    view->Bind(actions);
}

// The shared base is left out; only the concrete delegates are registered.
void RegisterFirstRunSceneTypes(Platform::TypeRegistry& registry) {
    registry.Register<TitleSceneDelegate>();
    registry.Register<PrologueSceneDelegate>();
    registry.Register<FirstCharacterSelectSceneDelegate>();
    registry.Register<HomeSceneDelegate>();
    registry.Register<PlaySceneDelegate>();
    registry.Register<PlayResultSceneDelegate>();
}

}  // namespace Velmora::AppMain
