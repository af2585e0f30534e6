#pragma once

#include "Platform/Render/Graphic.h"
#include "Platform/Render/Texture.h"

#include <memory>
#include <string>

namespace Platform {

enum class ImageType { Simple = 0, Filled = 1 };

// A picture (by resource path) or, without one, a plain rectangle, tinted by its colour.
// A filled image shows only the part its fill amount uncovers (gauges, timers).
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
    bool preserveAspect = false;

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> codeTexture_;
    std::string loadedSprite_;
    bool failed_ = false;
};

}  // namespace Platform
