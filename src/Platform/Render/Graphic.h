#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Render/ColorField.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/Component.h"

#include <string>
#include <vector>

namespace Platform {

class PictureCache;
class TextCache;
class FontLibrary;

// What a graphic may use while it adds itself to a canvas's draw list.
struct DrawContext {
    PictureCache& pictures;
    TextCache& texts;
    FontLibrary& fonts;
    float canvasScale = 1.0f;
    // Problems found while building (a missing picture); each is reported once by the renderer.
    std::vector<std::string>* problems = nullptr;
};

// Something drawn on a canvas: a rectangle of its object's RectTransform in a colour.
// Ray casts hit graphics that are ray-cast targets.
class Graphic : public Reflected<Graphic, Component> {
public:
    static constexpr std::string_view TypeName = "Graphic";
    static void DescribeFields(FieldTable<Graphic>& table);

    const Platform::Color& GetColor() const { return color; }
    void SetColor(const Platform::Color& value);
    // A second colour on top of `color`, owned by whatever animates the graphic (a button's
    // state tint), so the colour set in the template is never lost.
    const Platform::Color& Tint() const { return tint_; }
    void SetTint(const Platform::Color& value);
    Platform::Color EffectiveColor(float alpha) const {
        Platform::Color c = color * tint_;
        c.a *= alpha;
        return c;
    }

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);

    // Adds the graphic's drawing for its rectangle on screen, with the alpha of the groups
    // around it already multiplied in.
    virtual void Emit(DrawContext& context, const ScreenRect& rect, float alpha, DrawList& out) = 0;

    Platform::Color color;
    bool raycastTarget = true;

protected:
    void OnEnable() override { UIVersion::Bump(Owner()); }
    void OnDisable() override { UIVersion::Bump(Owner()); }

private:
    Platform::Color tint_;
};

}  // namespace Platform
