#pragma once

#include "Platform/Render/Graphic.h"
#include "Platform/Render/SpriteSheet.h"
#include "Platform/Render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace Platform {

// Simple: the picture stretched over the rectangle. Filled: only the part the fill amount
// uncovers (gauges, timers). Sliced: nine-slice, corners kept, edges and centre stretched.
// Tiled: the same with edges and centre repeated at the picture's size.
enum class ImageType { Simple = 0, Filled = 1, Sliced = 2, Tiled = 3 };

// A picture or a sprite of a sheet (by resource path, "UI/Sheets/Controls#Panel": see
// SpriteSheet.h) or, without one, a plain rectangle, tinted by its colour.
class Image : public Reflected<Image, Graphic> {
public:
    static constexpr std::string_view TypeName = "Image";
    static void DescribeFields(FieldTable<Image>& table);

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string path);
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    ImageType Kind() const { return type; }
    void SetKind(ImageType kind);

    // A picture made in code (a video's current frame), shown in place of the sprite while set.
    // Whoever changes its pixels bumps UIVersion, so the canvas paints them.
    const std::shared_ptr<Texture>& CodeTexture() const { return codeTexture_; }
    void SetCodeTexture(std::shared_ptr<Texture> texture);

    void Emit(DrawContext& context, const ScreenRect& rect, float alpha, DrawList& out) override;

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced and tiled: whether the middle is drawn (false leaves a frame).
    bool fillCenter = true;
    // Sliced and tiled: borders left, top, right, bottom in picture pixels; all zero takes the
    // sprite's own (its sheet's "border"). Without a picture they are canvas units of a frame.
    glm::vec4 border{0.0f};

private:
    void Load(DrawContext& context);

    SpriteRef shown_;
    std::shared_ptr<Texture> codeTexture_;
    std::string loadedSprite_;
    bool failed_ = false;
};

}  // namespace Platform
