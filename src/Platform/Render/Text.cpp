/*
 * Turns a label's text, size, alignment and language into one tinted picture command per draw.
 * Emit picks a font face, brings the stored key up to date, asks the shared TextCache for a
 * picture only when the key differs, and places that picture in the rectangle. The setters bump
 * UIVersion only on a real change, so writing the same value again costs nothing.
 */
#include "Platform/Render/Text.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::string& Language() {
    // Built on the first call, so the order in which static objects are initialised does not
    // matter. The setter writes through the returned reference.
    static std::string language = "English";
    return language;
}
}  // namespace

void Text::DescribeFields(FieldTable<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment,
            EnumDecoder<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                     {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight},
                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                     {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft},
                                     {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}}));
    t.Field("wrap", &Text::wrap);
    t.Field("language", &Text::language);
}

const std::string& Text::CurrentLanguage() {
    return Language();
}

void Text::SetCurrentLanguage(std::string language) {
    if (language == Language()) return;
    Language() = std::move(language);
    UIVersion::Bump();
}

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    UIVersion::Bump(Owner());
}

void Text::SetFontSize(int size) {
    if (size == fontSize) return;
    fontSize = size;
    UIVersion::Bump(Owner());
}

void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == alignment) return;
    alignment = anchor;
    UIVersion::Bump(Owner());
}

int Text::ShapedWidth() const {
    return shaped_ ? shaped_->Width() : 0;
}
int Text::ShapedHeight() const {
    return shaped_ ? shaped_->Height() : 0;
}

void Text::Emit(DrawContext& context, const ScreenRect& rect, float alpha, DrawList& out) {
    const std::string& lang = language.empty() ? CurrentLanguage() : language;
    bool faceChanged = false;
    // The face depends on the language and the characters, so it is chosen again only when one of
    // them differs from the last choice.
    if (lang != faceLanguage_ || text != faceText_) {
        const FontFace& face = context.fonts.FaceForText(lang, text);
        faceChanged = !(face == key_.face);
        if (faceChanged) key_.face = face;
        faceLanguage_ = lang;
        faceText_ = text;
    }
    // TextAnchor runs row by row, three to a row: LowerCenter is 7, giving column 7 % 3 = 1 and
    // row 7 / 3 = 2. Reordering the enum breaks this.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    // Beyond a few hundred pixels a glyph atlas is only a way to run out of memory.
    constexpr int kLargestPixelSize = 512;
    // Font size 24 at canvas scale 1.5 is shaped at 36 pixels, not stretched from 24.
    int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * context.canvasScale)), 1,
                               kLargestPixelSize);
    // Zero means no wrapping, so a wrapping label in a rectangle narrower than one pixel gets 1
    // instead.
    int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.width))) : 0;
    auto textAlignment = static_cast<TextAlignment>(column);
    // key_.face is already overwritten by now, so faceChanged stands in for comparing it.
    if (!shaped_ || faceChanged || key_.text != text || key_.pixelSize != pixelSize || key_.wrapWidth != wrapWidth ||
        key_.alignment != textAlignment) {
        key_.text = text;
        key_.pixelSize = pixelSize;
        key_.wrapWidth = wrapWidth;
        key_.alignment = textAlignment;
        shaped_ = context.texts.Get(key_);
    }
    if (!shaped_) return;

    float w = static_cast<float>(shaped_->Width());
    float h = static_cast<float>(shaped_->Height());
    // Whole pixels keep glyph edges sharp.
    float x = std::round(rect.x + (rect.width - w) * static_cast<float>(column) / 2.0f);
    // Row 0, 1 or 2 puts none, half or all of the spare height above the text; the column does the
    // same for x.
    float y = std::round(rect.y + (rect.height - h) * static_cast<float>(row) / 2.0f);
    Platform::Color tint = EffectiveColor(alpha);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Picture;
    command.rect = {x, y, w, h};
    command.color = tint;
    command.texture = shaped_;
    out.commands.push_back(std::move(command));
}

}  // namespace Platform
