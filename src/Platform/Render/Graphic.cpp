/*
 * Registers a graphic's template fields and changes its colour, tint and ray-cast flag. A setter
 * bumps UIVersion for the owner when the value really differs, so assigning the same value again
 * causes no rebuild.
 */
#include "Platform/Render/Graphic.h"

namespace Platform {

void Graphic::DescribeFields(FieldTable<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::SetColor(const Platform::Color& value) {
    if (value == color) return;
    color = value;
    UIVersion::Bump(Owner());
}

void Graphic::SetTint(const Platform::Color& value) {
    if (value == tint_) return;
    tint_ = value;
    UIVersion::Bump(Owner());
}

void Graphic::SetRaycastTarget(bool value) {
    if (value == raycastTarget) return;
    raycastTarget = value;
    UIVersion::Bump(Owner());
}

}  // namespace Platform
