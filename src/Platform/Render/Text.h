#pragma once

#include "Platform/Render/Graphic.h"
#include "Platform/Render/TextCache.h"

#include <memory>
#include <string>

namespace Platform {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 label in the font of the game's current language (or of its own language when
// set). The shaped picture is kept until the text, size, wrap width, font or alignment
// changes; colour and fades reuse it.
class Text : public Reflected<Text, Graphic> {
public:
    static constexpr std::string_view TypeName = "Text";
    static void DescribeFields(FieldTable<Text>& table);

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor anchor);

    // The language whose font texts without their own language use ("English", "Japanese",
    // "ChineseTraditional").
    static const std::string& CurrentLanguage();
    static void SetCurrentLanguage(std::string language);

    // The size of the shaped text in screen pixels after the last draw (0 before).
    int ShapedWidth() const;
    int ShapedHeight() const;

    void Emit(DrawContext& context, const ScreenRect& rect, float alpha, DrawList& out) override;

    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    std::string language;

private:
    // What the picture was last shaped from; an unchanged text is compared, never copied, so
    // a canvas rebuild costs its texts no allocation.
    TextKey key_;
    std::string faceLanguage_;  // the language and text the face was chosen for
    std::string faceText_;
    std::shared_ptr<Texture> shaped_;
};

}  // namespace Platform
