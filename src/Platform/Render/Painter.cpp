#include "Platform/Render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float left = std::max(x, o.x);
    float top = std::max(y, o.y);
    float right = std::min(x + width, o.x + o.width);
    float bottom = std::min(y + height, o.y + o.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

namespace {
SDL_FRect ToSdl(const ScreenRect& r) {
    return {r.x, r.y, r.width, r.height};
}

void Tint(const Texture& texture, Color tint) {
    SDL_SetTextureColorMod(texture.Handle(), tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(texture.Handle(), tint.A8());
}
}  // namespace

void Painter::FillRect(const ScreenRect& rect, Color color) {
    if (color.A8() == 0 || !IsVisible(rect)) return;
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
    ++drawCalls_;
}

void Painter::DrawTexture(const Texture& texture, const ScreenRect& dest, Color tint,
                          std::optional<ScreenRect> source) {
    if (tint.A8() == 0 || !IsVisible(dest)) return;
    Tint(texture, tint);
    SDL_FRect d = ToSdl(dest);
    if (source) {
        SDL_Rect s{static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
                   static_cast<int>(std::lround(source->width)), static_cast<int>(std::lround(source->height))};
        if (s.w <= 0 || s.h <= 0) return;
        SDL_RenderCopyF(renderer_, texture.Handle(), &s, &d);
    } else {
        SDL_RenderCopyF(renderer_, texture.Handle(), nullptr, &d);
    }
    ++drawCalls_;
}

void Painter::DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners, Color tint,
                       std::optional<ScreenRect> source) {
    if (tint.A8() == 0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && source && texture->Width() > 0 && texture->Height() > 0) {
        u0 = source->x / static_cast<float>(texture->Width());
        v0 = source->y / static_cast<float>(texture->Height());
        u1 = (source->x + source->width) / static_cast<float>(texture->Width());
        v1 = (source->y + source->height) / static_cast<float>(texture->Height());
    }
    SDL_Color colour{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, colour, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) Tint(*texture, Color::White());
    SDL_RenderGeometry(renderer_, texture ? texture->Handle() : nullptr, vertices, 4, indices, 6);
    ++drawCalls_;
}

void Painter::DrawFilled(const Texture* texture, const ScreenRect& dest, Color tint, FillMethod method,
                         FillOrigin origin, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || tint.A8() == 0 || !IsVisible(dest)) return;

    if (method != FillMethod::Radial360) {
        // A linear fill is the same picture cut to a smaller rectangle of screen and texture.
        bool horizontal = method == FillMethod::Horizontal;
        // Vertical fills grow from the bottom by default, as a gauge does.
        bool fromFarEdge = horizontal ? origin == FillOrigin::End : origin == FillOrigin::Start;
        ScreenRect part = dest;
        ScreenRect source{0, 0, texture ? static_cast<float>(texture->Width()) : 0.0f,
                          texture ? static_cast<float>(texture->Height()) : 0.0f};
        float& size = horizontal ? part.width : part.height;
        float& pos = horizontal ? part.x : part.y;
        float& sourceSize = horizontal ? source.width : source.height;
        float& sourcePos = horizontal ? source.x : source.y;
        float fullSize = size;
        float fullSourceSize = sourceSize;
        size = fullSize * amount;
        sourceSize = fullSourceSize * amount;
        if (fromFarEdge) {
            pos += fullSize - size;
            sourcePos += fullSourceSize - sourceSize;
        }
        if (texture) {
            DrawTexture(*texture, part, tint, source);
        } else {
            FillRect(part, tint);
        }
        return;
    }

    // Radial: a fan of triangles from the centre, clockwise from twelve o'clock.
    constexpr int kSegments = 48;
    int steps = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    float sweep = 2.0f * std::numbers::pi_v<float> * amount;
    float direction = origin == FillOrigin::Start ? 1.0f : -1.0f;
    glm::vec2 centre{dest.x + dest.width / 2, dest.y + dest.height / 2};
    SDL_Color colour{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    auto vertexAt = [&](float angle) {
        // The square's edge, not a circle, so a full fill covers the whole picture.
        float sx = std::sin(angle) * direction;
        float sy = -std::cos(angle);
        float scale = 1.0f / std::max(std::abs(sx), std::abs(sy));
        glm::vec2 unit{sx * scale, sy * scale};
        SDL_Vertex v;
        v.position = {centre.x + unit.x * dest.width / 2, centre.y + unit.y * dest.height / 2};
        v.color = colour;
        v.tex_coord = {(unit.x + 1) / 2, (unit.y + 1) / 2};
        return v;
    };
    std::vector<SDL_Vertex>& vertices = fan_;
    vertices.clear();
    SDL_Vertex middle{{centre.x, centre.y}, colour, {0.5f, 0.5f}};
    for (int i = 0; i < steps; ++i) {
        float a0 = sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        vertices.push_back(middle);
        vertices.push_back(vertexAt(a0));
        vertices.push_back(vertexAt(a1));
    }
    if (texture) Tint(*texture, Color::White());
    SDL_RenderGeometry(renderer_, texture ? texture->Handle() : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), nullptr, 0);
    ++drawCalls_;
}

void Painter::PushClip(const ScreenRect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
    ApplyClip();
}

void Painter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

bool Painter::IsVisible(const ScreenRect& rect) const {
    if (rect.IsEmpty()) return false;
    return clips_.empty() || !clips_.back().Intersect(rect).IsEmpty();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ScreenRect& c = clips_.back();
    // Rounded outward so an item on the edge is not cut a pixel short.
    int left = static_cast<int>(std::floor(c.x));
    int top = static_cast<int>(std::floor(c.y));
    SDL_Rect r{left, top, static_cast<int>(std::ceil(c.x + c.width)) - left,
               static_cast<int>(std::ceil(c.y + c.height)) - top};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace Platform
