#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "Platform/Render/Graphic.h"
#include "Platform/Render/Text.h"

namespace Platform {
class Texture;
}

namespace Velmora::Presentation {

// A number drawn glyph by glyph from pictures shaped once ("0"-"9", ",", "/", "-"), so a
// counter that changes every frame neither reshapes nor allocates. Other characters are
// skipped. A drop shadow, when its colour is not clear, is drawn under the digits.
class HudDigits : public Platform::Reflected<HudDigits, Platform::Graphic> {
public:
    static constexpr std::string_view TypeName = "HudDigits";
    static constexpr std::size_t MaxLength = 24;
    static void DescribeFields(Platform::FieldTable<HudDigits>& table);

    HudDigits() { raycastTarget = false; }

    std::string_view GetText() const { return {buffer_.data(), length_}; }
    void SetText(std::string_view value);

    void Emit(Platform::DrawContext& context, const Platform::ScreenRect& rect, float alpha,
              Platform::DrawList& out) override;

    int fontSize = 48;
    Platform::TextAnchor alignment = Platform::TextAnchor::MiddleLeft;
    Platform::Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{3.0f, -3.0f};
    // Extra room between glyphs, in canvas units (negative tightens).
    float spacing = 0.0f;

protected:
    void Awake() override;

private:
    static constexpr std::string_view Glyphs = "0123456789,/-";
    void Shape(Platform::DrawContext& context, int pixelSize);

    std::array<char, MaxLength> buffer_{};
    std::size_t length_ = 0;
    std::array<std::shared_ptr<Platform::Texture>, Glyphs.size()> glyphs_{};
    int shapedSize_ = 0;
    std::string initial_;
};

}  // namespace Velmora::Presentation
