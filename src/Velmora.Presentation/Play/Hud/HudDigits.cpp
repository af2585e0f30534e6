/*
 * Draws a short run of characters as one picture per glyph, taken from a fixed set, so a changing
 * number needs no new text image. SetText stores the characters and marks the owner's UI as
 * changed. Emit fetches the glyphs again when the pixel size differs, then measures the run,
 * aligns it in the rectangle and appends the shadow and the digits to the draw list.
 */
#include "Velmora.Presentation/Play/Hud/HudDigits.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/ColorField.h"
#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/TextCache.h"
#include "Platform/Render/Texture.h"
#include "Platform/Render/UIVersion.h"

namespace Velmora::Presentation {

void HudDigits::DescribeFields(Platform::FieldTable<HudDigits>& t) {
    // Read into a string of its own; Awake passes it on to the buffer that is drawn.
    t.Field("text", &HudDigits::initial_);
    t.Field("fontSize", &HudDigits::fontSize);
    t.Field("alignment", &HudDigits::alignment,
            Platform::EnumDecoder<Platform::TextAnchor>({{"UpperLeft", Platform::TextAnchor::UpperLeft},
                                                         {"UpperCenter", Platform::TextAnchor::UpperCenter},
                                                         {"UpperRight", Platform::TextAnchor::UpperRight},
                                                         {"MiddleLeft", Platform::TextAnchor::MiddleLeft},
                                                         {"MiddleCenter", Platform::TextAnchor::MiddleCenter},
                                                         {"MiddleRight", Platform::TextAnchor::MiddleRight},
                                                         {"LowerLeft", Platform::TextAnchor::LowerLeft},
                                                         {"LowerCenter", Platform::TextAnchor::LowerCenter},
                                                         {"LowerRight", Platform::TextAnchor::LowerRight}}));
    t.Field("shadowColor", &HudDigits::shadowColor);
    t.Field("shadowOffset", &HudDigits::shadowOffset);
    t.Field("spacing", &HudDigits::spacing);
}

void HudDigits::Awake() {
    // A value set before Awake wins over the template's.
    if (length_ == 0 && !initial_.empty()) SetText(initial_);
}

void HudDigits::SetText(std::string_view value) {
    // Longer text is cut, which bounds the copy into the fixed buffer.
    value = value.substr(0, MaxLength);
    // Setting the same text again leaves the UI version alone, so callers may repeat a value
    // freely.
    if (value == GetText()) return;
    std::copy(value.begin(), value.end(), buffer_.begin());
    length_ = value.size();
    Platform::UIVersion::Bump(Owner());
}

void HudDigits::Shape(Platform::DrawContext& context, int pixelSize) {
    shapedSize_ = pixelSize;
    Platform::TextKey key;
    // The face is chosen once, for "0", and serves the whole set, so the characters of a number
    // match.
    key.face = context.fonts.FaceForText(Platform::Text::CurrentLanguage(), "0");
    key.pixelSize = pixelSize;
    for (std::size_t i = 0; i < Glyphs.size(); ++i) {
        key.text.assign(1, Glyphs[i]);
        glyphs_[i] = context.texts.Get(key);
    }
}

void HudDigits::Emit(Platform::DrawContext& context, const Platform::ScreenRect& rect, float alpha,
                     Platform::DrawList& out) {
    // Font size 24 at a canvas scale of 1.5 gives 36 pixels. The lower limit keeps a tiny scale
    // from asking for size 0.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * context.canvasScale)), 1, 512);
    if (pixelSize != shapedSize_) Shape(context, pixelSize);
    const float gap = spacing * context.canvasScale;
    float width = 0.0f;
    float height = 0.0f;
    for (char c : GetText()) {
        const auto at = Glyphs.find(c);
        // Characters outside the set, or without a picture, take no room. The drawing loop below
        // makes the same test; if the two differed, the measured width would no longer fit what is
        // drawn.
        if (at == std::string_view::npos || !glyphs_[at]) continue;
        // The gap follows the last glyph too: three glyphs of 20 with a gap of 2 measure 66.
        width += static_cast<float>(glyphs_[at]->Width()) + gap;
        height = std::max(height, static_cast<float>(glyphs_[at]->Height()));
    }
    // Relies on TextAnchor numbering its values from zero, row by row and left to right: 5 gives
    // column 2, row 1, the middle right.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Columns 0, 1 and 2 put none, half or all of the spare width on the left. A run of 66 centred
    // in 200 starts 67 in; a run wider than the rectangle spills over both sides. Rounding starts
    // it on a whole pixel.
    const float left = std::round(rect.x + (rect.width - width) * static_cast<float>(column) / 2.0f);
    const float top = std::round(rect.y + (rect.height - height) * static_cast<float>(row) / 2.0f);
    // Used for the shadow and then the digits, so both share one layout and differ only in offset
    // and tint.
    auto draw = [&](glm::vec2 offset, Platform::Color tint) {
        float x = left + offset.x;
        for (char c : GetText()) {
            const auto at = Glyphs.find(c);
            if (at == std::string_view::npos || !glyphs_[at]) continue;
            const auto& glyph = glyphs_[at];
            Platform::DrawCommand command;
            command.kind = Platform::DrawCommand::Kind::Picture;
            command.rect = {x, top + offset.y, static_cast<float>(glyph->Width()), static_cast<float>(glyph->Height())};
            command.color = tint;
            command.texture = glyph;
            out.commands.push_back(std::move(command));
            x += static_cast<float>(glyph->Width()) + gap;
        }
    };
    if (shadowColor.a > 0.0f) {
        Platform::Color shadow = shadowColor;
        // The shadow fades with the digits: their own alpha scales it as well as the inherited
        // one.
        shadow.a *= alpha * EffectiveColor(1.0f).a;
        // The offset's y is turned over because it counts upwards while the rectangle's y grows
        // downwards.
        draw({shadowOffset.x * context.canvasScale, -shadowOffset.y * context.canvasScale}, shadow);
    }
    // Appended after the shadow, so that the digits lie on top of it.
    draw({0.0f, 0.0f}, EffectiveColor(alpha));
}

}  // namespace Velmora::Presentation
