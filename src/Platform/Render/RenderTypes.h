#pragma once

namespace Platform {

class TypeRegistry;

// Canvas, CanvasScaler, CanvasGroup, RectMask, Image and Text, for templates.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Platform
