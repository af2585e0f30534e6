#include "Platform/Render/Image.h"

#include "Platform/Render/PictureCache.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Platform {

void Image::DescribeFields(FieldTable<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::type,
            EnumDecoder<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}));
    t.Field("fillMethod", &Image::fillMethod,
            EnumDecoder<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial360", FillMethod::Radial360}}));
    t.Field("fillOrigin", &Image::fillOrigin,
            EnumDecoder<FillOrigin>({{"Start", FillOrigin::Start}, {"End", FillOrigin::End}}));
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetSprite(std::string path) {
    if (path == sprite) return;
    sprite = std::move(path);
    UIVersion::Bump();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount) return;
    fillAmount = amount;
    UIVersion::Bump();
}

void Image::SetKind(ImageType kind) {
    if (kind == type) return;
    type = kind;
    UIVersion::Bump();
}

void Image::SetCodeTexture(std::shared_ptr<Texture> texture) {
    if (texture == codeTexture_) return;
    codeTexture_ = std::move(texture);
    UIVersion::Bump();
}

void Image::Emit(DrawContext& context, const ScreenRect& rect, float alpha, DrawList& out) {
    if (sprite != loadedSprite_) {
        loadedSprite_ = sprite;
        texture_.reset();
        failed_ = false;
        if (!sprite.empty()) {
            try {
                texture_ = context.pictures.Get(sprite);
            } catch (const std::exception& error) {
                failed_ = true;
                if (context.problems) context.problems->push_back(Owner().Path() + ": " + error.what());
            }
        }
    }
    // A picture that failed to load leaves a hole rather than a box of the wrong colour.
    if (failed_ && !codeTexture_) return;
    const std::shared_ptr<Texture>& shown = codeTexture_ ? codeTexture_ : texture_;

    Platform::Color tint = EffectiveColor(alpha);
    ScreenRect dest = rect;
    if (shown && preserveAspect && shown->Width() > 0 && shown->Height() > 0) {
        float aspect = static_cast<float>(shown->Width()) / static_cast<float>(shown->Height());
        float w = std::min(rect.width, rect.height * aspect);
        float h = w / aspect;
        dest = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    }
    DrawCommand command;
    command.rect = dest;
    command.color = tint;
    command.texture = shown;
    if (type == ImageType::Filled) {
        command.kind = DrawCommand::Kind::Filled;
        command.fillMethod = fillMethod;
        command.fillOrigin = fillOrigin;
        command.fillAmount = fillAmount;
    } else {
        command.kind = shown ? DrawCommand::Kind::Picture : DrawCommand::Kind::Fill;
    }
    out.commands.push_back(std::move(command));
}

}  // namespace Platform
