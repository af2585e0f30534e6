/*
 * Gives a scene a simple root view whose buttons are bound through an action map and whose text
 * line can be changed.
 */
#include "Velmora.Presentation/Scenes/PlaceholderSceneView.h"

#include "Platform/Render/Text.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"

namespace Velmora::Presentation {

void PlaceholderSceneView::DescribeFields(Platform::FieldTable<PlaceholderSceneView>& table) {
    table.Field("detail", &PlaceholderSceneView::detail);
}

void PlaceholderSceneView::Bind(const Platform::ActionMap& actions) {
    // The binding is added to the component's own subscriptions, so another call adds to the
    // earlier ones.
    Subscriptions() += actions.Bind(Owner());
}

void PlaceholderSceneView::SetDetail(std::string text) {
    // A view without a detail text ignores the call.
    if (detail != nullptr) detail->SetText(std::move(text));
}

void RegisterSceneViewTypes(Platform::TypeRegistry& registry) {
    registry.Register<PlaceholderSceneView>();
}

}  // namespace Velmora::Presentation
