/*
 * Turns an image component into draw commands. Emit first brings the cached sprite up to date
 * through Load, then chooses between the code texture and the sprite, and from there the image
 * type decides the path: sliced and tiled images go to EmitSliced, the others become a single
 * command. Linear fills are resolved here by cutting the rectangle, while radial fills are passed
 * on as Filled commands for the painter to work out. The setters bump UIVersion on a real change.
 */
#include "Platform/Render/Image.h"

#include "Platform/Render/Canvas.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Render/SlicedImage.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Image::DescribeFields(FieldTable<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::type,
            EnumDecoder<ImageType>({{"Simple", ImageType::Simple},
                                    {"Filled", ImageType::Filled},
                                    {"Sliced", ImageType::Sliced},
                                    {"Tiled", ImageType::Tiled}}));
    t.Field("fillMethod", &Image::fillMethod,
            EnumDecoder<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial90", FillMethod::Radial90},
                                     {"Radial180", FillMethod::Radial180},
                                     {"Radial360", FillMethod::Radial360}}));
    t.Field("fillOrigin", &Image::fillOrigin,
            EnumDecoder<FillOrigin>({{"Start", FillOrigin::Start}, {"End", FillOrigin::End}}));
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("fillCenter", &Image::fillCenter);
    t.Field("border", &Image::border);
}

void Image::SetSprite(std::string path) {
    if (path == sprite) return;
    sprite = std::move(path);
    UIVersion::Bump(Owner());
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full gauge counts as no change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount) return;
    fillAmount = amount;
    UIVersion::Bump(Owner());
}

void Image::SetKind(ImageType kind) {
    if (kind == type) return;
    type = kind;
    UIVersion::Bump(Owner());
}

void Image::SetCodeTexture(std::shared_ptr<Texture> texture) {
    if (texture == codeTexture_) return;
    codeTexture_ = std::move(texture);
    UIVersion::Bump(Owner());
}

void Image::Load(DrawContext& context) {
    // Compares paths at draw time, so a sprite written straight to the public field or by a
    // template is picked up too, not just one given to SetSprite.
    if (sprite == loadedSprite_) return;
    // Recorded before the attempt, so a missing picture is tried and reported once, not on each
    // Emit; another path starts afresh.
    loadedSprite_ = sprite;
    shown_ = {};
    failed_ = false;
    if (sprite.empty()) return;
    try {
        shown_ = context.pictures.GetSprite(sprite);
    } catch (const std::exception& error) {
        failed_ = true;
        if (context.problems) context.problems->push_back(Owner().Path() + ": " + error.what());
    }
}

namespace {
// The screen corners of the object's rectangle when it is turned, else nothing. Radial fills
// are laid out in the unrotated frame and then carried onto these.
std::optional<ScreenQuad> TurnedCorners(const GameObject& object) {
    const RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) return std::nullopt;
    auto c = rect->WorldCorners();  // lower-left, upper-left, upper-right, lower-right; y up
    // The left edge is vertical and the bottom edge horizontal within a small tolerance, so the
    // plain screen rectangle will do.
    if (std::abs(c[0].x - c[1].x) <= 1e-3f && std::abs(c[0].y - c[3].y) <= 1e-3f) return std::nullopt;
    // The world y of the screen's top edge. Subtracting from it turns y-up into y-down: with a top
    // of 1080, world y 1000 becomes screen y 80. The corners are then reordered to start at the
    // top left, as ScreenQuad users expect.
    float height = Canvas::ScreenToWorld(object, {0, 0}).y;
    auto screen = [height](glm::vec2 p) { return glm::vec2(p.x, height - p.y); };
    return ScreenQuad{screen(c[1]), screen(c[2]), screen(c[3]), screen(c[0])};
}
}  // namespace

void Image::Emit(DrawContext& context, const ScreenRect& rect, float alpha, DrawList& out) {
    Load(context);
    // A picture that failed to load leaves a hole rather than a box of the wrong colour.
    if (failed_ && !codeTexture_) return;
    // Wraps the code texture as a sprite with no source rectangle, so the whole texture is shown.
    // It wins over the sprite even when the sprite failed to load.
    const SpriteRef code{codeTexture_, std::nullopt, {}, {0.5f, 0.5f}};
    const SpriteRef& shown = codeTexture_ ? code : shown_;

    Platform::Color tint = EffectiveColor(alpha);
    // These types leave here early, so the aspect and fill settings below have no effect on them.
    if (type == ImageType::Sliced || type == ImageType::Tiled) {
        SpriteBorder borders =
            border == glm::vec4(0.0f) ? shown.border : SpriteBorder{border.x, border.y, border.z, border.w};
        EmitSliced(shown, borders, rect, context.canvasScale, fillCenter, type == ImageType::Tiled, tint, out);
        return;
    }

    ScreenRect dest = rect;
    if (shown.texture && preserveAspect && shown.Width() > 0 && shown.Height() > 0) {
        float aspect = shown.Width() / shown.Height();
        // The largest rectangle of the picture's shape that fits, centred. A square picture in a
        // 200 by 100 rectangle gets w = min(200, 100) = 100 and h = 100, and moves right by 50.
        float w = std::min(rect.width, rect.height * aspect);
        float h = w / aspect;
        dest = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    }
    DrawCommand command;
    command.rect = dest;
    command.color = tint;
    command.texture = shown.texture;
    command.source = shown.source;
    command.kind = shown.texture ? DrawCommand::Kind::Picture : DrawCommand::Kind::Fill;
    if (type == ImageType::Filled) {
        // Clamped again because templates and direct writes to the field bypass SetFillAmount. At
        // zero no command is recorded.
        float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            // A linear fill is a smaller rectangle of screen and picture: a plain command, which a
            // turned object turns like any other.
            bool horizontal = fillMethod == FillMethod::Horizontal;
            // Screen y grows downwards, so a vertical fill that starts at the bottom is the one
            // held to the far edge.
            bool fromFarEdge = horizontal ? fillOrigin == FillOrigin::End : fillOrigin == FillOrigin::Start;
            ScreenRect source = shown.source.value_or(
                ScreenRect{0, 0, shown.texture ? static_cast<float>(shown.texture->Width()) : 0.0f,
                           shown.texture ? static_cast<float>(shown.texture->Height()) : 0.0f});
            float& size = horizontal ? command.rect.width : command.rect.height;
            float& pos = horizontal ? command.rect.x : command.rect.y;
            float& sourceSize = horizontal ? source.width : source.height;
            float& sourcePos = horizontal ? source.x : source.y;
            // The full sizes are saved first because size and sourceSize are references that the
            // next lines shrink. For a vertical Start fill of 0.25 on a rectangle at y 10 with
            // height 100, the height becomes 25 and y becomes 10 + 75 = 85; the source is cut in
            // the same proportion.
            float fullSize = size;
            float fullSourceSize = sourceSize;
            size *= amount;
            sourceSize *= amount;
            if (fromFarEdge) {
                pos += fullSize - size;
                sourcePos += fullSourceSize - sourceSize;
            }
            if (shown.texture) command.source = source;
        } else {
            command.kind = DrawCommand::Kind::Filled;
            command.fillMethod = fillMethod;
            command.fillOrigin = fillOrigin;
            command.fillAmount = amount;
            command.fillClockwise = fillClockwise;
            // Zero-sized rectangles are left out because map divides by the width and height.
            if (auto turned = TurnedCorners(Owner()); turned && rect.width > 0 && rect.height > 0) {
                const ScreenQuad& q = *turned;
                // Carries a point of the unrotated rectangle onto the turned one by its fractions
                // along the top and left edges. The quad is built from dest, not rect, because
                // preserveAspect may have shrunk it: a left edge 50 into a width of 200 lands a
                // quarter of the way along.
                auto map = [&](float x, float y) {
                    return q[0] + (q[1] - q[0]) * ((x - rect.x) / rect.width) +
                           (q[3] - q[0]) * ((y - rect.y) / rect.height);
                };
                command.quad =
                    ScreenQuad{map(dest.x, dest.y), map(dest.x + dest.width, dest.y),
                               map(dest.x + dest.width, dest.y + dest.height), map(dest.x, dest.y + dest.height)};
            }
        }
    }
    out.commands.push_back(std::move(command));
}

}  // namespace Platform
