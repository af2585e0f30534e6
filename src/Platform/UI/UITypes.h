#pragma once

namespace Platform {

class TypeRegistry;

// Selectable, Button, Toggle, ToggleGroup, Slider and ScrollRect, for templates; also lets canvas groups
// tell the controls below them when they are locked or unlocked.
void RegisterUITypes(TypeRegistry& registry);

}  // namespace Platform
