/*
 * Adds the UI components to a type registry and connects canvas groups to the controls, so that a
 * group's change reaches Selectable::RefreshAll.
 */
#include "Platform/UI/UITypes.h"

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/TypeRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/ToggleGroup.h"
#include "Platform/UI/VerticalStack.h"

namespace Platform {

void RegisterUITypes(TypeRegistry& registry) {
    registry.Register<Selectable>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<Slider>();
    registry.Register<ScrollRect>();
    registry.Register<VerticalStack>();
    registry.Register<TextHeightFitter>();
    // The hook is static and captures nothing, so it does not depend on the registry, and calling
    // this again merely assigns the same behaviour.
    CanvasGroup::interactableChanged = [](const GameObject& group) { Selectable::RefreshAll(group); };
}

}  // namespace Platform
