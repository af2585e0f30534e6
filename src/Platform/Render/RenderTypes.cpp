/*
 * Adds the drawable and canvas component types to a scene type registry in one call, so the caller
 * needs only this function's header and not each component's.
 */
#include "Platform/Render/RenderTypes.h"

#include "Platform/Render/Canvas.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/CanvasScaler.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/TypeRegistry.h"

namespace Platform {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<CanvasScaler>();
    registry.Register<CanvasGroup>();
    registry.Register<RectMask>();
    registry.Register<Image>();
    registry.Register<Text>();
}

}  // namespace Platform
