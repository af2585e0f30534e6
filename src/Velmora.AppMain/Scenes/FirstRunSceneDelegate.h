#pragma once

#include "Platform/UI/ActionMap.h"
#include "Velmora.Presentation/Scenes/PlaceholderSceneView.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"

namespace Platform {
class TypeRegistry;
}  // namespace Platform

namespace Velmora::AppMain {

// The delegates of the scenes from the title to home. Each sits on its scene's root with the
// scene's stand-in view, whose buttons it binds by name.
class FirstRunSceneDelegate : public Platform::Reflected<FirstRunSceneDelegate, Presentation::SceneDelegate> {
public:
    static constexpr std::string_view TypeName = "FirstRunSceneDelegate";
    static void DescribeFields(Platform::FieldTable<FirstRunSceneDelegate>& table);

    Presentation::PlaceholderSceneView* view = nullptr;

protected:
    // Binds the view's buttons to `actions`, which the bindings call into for as long as the
    // view lives.
    void BindView();

    Platform::ActionMap actions;
};

// Registers every scene delegate the game's scene files name.
void RegisterFirstRunSceneTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::AppMain
