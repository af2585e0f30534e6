/*
 * Draws rectangles, pictures, turned quads and partial fills on an SDL renderer inside a stack of
 * nested clips. Upright shapes take SDL's rectangle calls while no rotated clip is active;
 * otherwise they become triangles, as turned quads and radial fills do. Triangles go through
 * Submit, which cuts them against the rotated clips with ClipTriangle. SDL's own clip is an
 * upright rectangle, so it holds just the bounds of the clip stack, and quadClips_ tells the
 * drawing methods when that is not enough. PushClip and PopClip must be paired and keep the stack,
 * the counter and SDL's clip in step.
 */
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
    // Rectangles that do not meet give a zero size rather than a negative one: spans 0..10 and
    // 20..30 have left 20 and right 10, so the width is 0 and IsVisible can test for emptiness.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

namespace {
SDL_FRect ToSdl(const ScreenRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// The modulation stays on the SDL texture after a draw, so it has to be set before each use or the
// previous caller's tint would show.
void Tint(const Texture& texture, Color tint) {
    SDL_SetTextureColorMod(texture.Handle(), tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(texture.Handle(), tint.A8());
}

ScreenQuad CornersOf(const ScreenRect& r) {
    return {glm::vec2{r.x, r.y}, glm::vec2{r.x + r.width, r.y}, glm::vec2{r.x + r.width, r.y + r.height},
            glm::vec2{r.x, r.y + r.height}};
}

ScreenRect BoundsOf(const ScreenQuad& q) {
    float left = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
    float right = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float top = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
    float bottom = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    return {left, top, right - left, bottom - top};
}

// Texture coordinates 0..1 of a source rectangle (the whole texture when there is none).
ScreenRect UvRect(const Texture* texture, const std::optional<ScreenRect>& source) {
    // Without a usable texture size there is nothing to divide by, so the full 0..1 range is
    // returned.
    if (!texture || !source || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width());
    float h = static_cast<float>(texture->Height());
    return {source->x / w, source->y / h, source->width / w, source->height / h};
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mix8 = [t](Uint8 x, Uint8 y) {
        // Rounded to the nearest step, since a plain cast would always darken the new vertex
        // slightly.
        return static_cast<Uint8>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b),
             mix8(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Where a ray from `centre` (in the unit square, y down) at `angle` (clockwise from twelve
// o'clock) leaves the square.
glm::vec2 EdgePoint(glm::vec2 centre, float angle) {
    glm::vec2 dir{std::sin(angle), -std::cos(angle)};
    float t = 1e9f;
    // The nearest side the ray runs towards gives the distance. The thresholds matter at quarter
    // turns, where rounding leaves a tiny component on the other axis: from (0.5, 1) looking left,
    // a y part of about 4e-8 would give distance 0 and collapse the point onto the centre.
    // Skipping it leaves 0.5, so the ray ends at (0, 1).
    if (dir.x > 1e-6f) t = std::min(t, (1 - centre.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -centre.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1 - centre.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -centre.y / dir.y);
    glm::vec2 p = centre + dir * t;
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

float AngleTo(glm::vec2 from, glm::vec2 to) {
    // The swapped arguments and the negated y measure clockwise from twelve o'clock with y down: a
    // point straight to the right gives atan2(1, 0), a quarter turn. Results lie between minus and
    // plus half a turn, so DrawFilled wraps them.
    return std::atan2(to.x - from.x, -(to.y - from.y));
}

// A radial fill as a fan: its centre, where it starts (clockwise from twelve o'clock) and how
// far it can sweep.
struct Fan {
    glm::vec2 centre;
    float start;
    float total;
};

// The centre sits on a corner for a quarter fan, on the middle of a side for a half fan and in the
// middle for a full one, so a full sweep covers the whole square. Radial90 from Start, for
// example, pivots at the bottom left and turns from straight up to straight right.
Fan FanOf(FillMethod method, FillOrigin origin) {
    constexpr float pi = std::numbers::pi_v<float>;
    bool start = origin == FillOrigin::Start;
    switch (method) {
        case FillMethod::Radial90:
            return start ? Fan{{0, 1}, 0, pi / 2} : Fan{{1, 0}, pi, pi / 2};
        case FillMethod::Radial180:
            return start ? Fan{{0.5f, 1}, -pi / 2, pi} : Fan{{0.5f, 0}, pi / 2, pi};
        default:
            return start ? Fan{{0.5f, 0.5f}, 0, 2 * pi} : Fan{{0.5f, 0.5f}, pi, 2 * pi};
    }
}
}  // namespace

void Painter::FillRect(const ScreenRect& rect, Color color) {
    if (color.A8() == 0 || !IsVisible(rect)) return;
    // The SDL clip covers just the bounds of a rotated clip, so the rectangle is sent as triangles
    // that can be cut exactly.
    if (quadClips_ > 0) {
        DrawQuad(nullptr, CornersOf(rect), color, std::nullopt);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
    ++drawCalls_;
}

void Painter::DrawTexture(const Texture& texture, const ScreenRect& dest, Color tint,
                          std::optional<ScreenRect> source) {
    if (tint.A8() == 0 || !IsVisible(dest)) return;
    if (quadClips_ > 0) {
        DrawQuad(&texture, CornersOf(dest), tint, source);
        return;
    }
    Tint(texture, tint);
    SDL_FRect d = ToSdl(dest);
    if (source) {
        // SDL takes whole source pixels here, so the source is rounded; a strip less than half a
        // pixel wide rounds to nothing and is not drawn. The triangle path keeps the fractions in
        // its texture coordinates.
        SDL_Rect s{static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
                   static_cast<int>(std::lround(source->width)), static_cast<int>(std::lround(source->height))};
        if (s.w <= 0 || s.h <= 0) return;
        SDL_RenderCopyF(renderer_, texture.Handle(), &s, &d);
    } else {
        SDL_RenderCopyF(renderer_, texture.Handle(), nullptr, &d);
    }
    ++drawCalls_;
}

void Painter::DrawQuad(const Texture* texture, const ScreenQuad& corners, Color tint,
                       std::optional<ScreenRect> source) {
    if (tint.A8() == 0) return;
    ScreenRect uv = UvRect(texture, source);
    SDL_Color colour{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    // Listed in the same order as the corners, top left first and then clockwise over the picture.
    // A quad in another order would show the picture turned or flipped.
    const SDL_FPoint uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    SDL_Vertex corner[4];
    for (int i = 0; i < 4; ++i) corner[i] = {{corners[i].x, corners[i].y}, colour, uvs[i]};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const SDL_Vertex triangles[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
    Submit(texture, triangles, 6);
}

void Painter::DrawFilled(const Texture* texture, const ScreenRect& dest, Color tint, const FillSpec& fill,
                         std::optional<ScreenRect> source, const std::optional<ScreenQuad>& quad) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f || tint.A8() == 0 || dest.IsEmpty()) return;
    if (!quad && !IsVisible(dest)) return;
    // The linear cut below reads the source rectangle, so a missing one is replaced by the whole
    // texture first.
    if (texture && !source) {
        source = ScreenRect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    if (amount >= 1.0f) {
        // Whole: the picture itself, without the fan's seams at the corners.
        if (quad) {
            DrawQuad(texture, *quad, tint, source);
        } else if (texture) {
            DrawTexture(*texture, dest, tint, source);
        } else {
            FillRect(dest, tint);
        }
        return;
    }
    ScreenRect uv = UvRect(texture, source);
    SDL_Color colour{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
    // Unit-square points onto the screen: the rectangle, or the rotated one.
    auto vertexAt = [&](glm::vec2 unit) {
        // Starts at the top-left corner and moves along the top and left edges, so a unit point
        // keeps its relative place on a turned rectangle. Texture coordinates use the same
        // fractions, which keeps the picture attached to the shape.
        glm::vec2 p = quad ? (*quad)[0] + ((*quad)[1] - (*quad)[0]) * unit.x + ((*quad)[3] - (*quad)[0]) * unit.y
                           : glm::vec2{dest.x + unit.x * dest.width, dest.y + unit.y * dest.height};
        return SDL_Vertex{{p.x, p.y}, colour, {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height}};
    };

    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        // A linear fill is the same picture cut to a smaller rectangle of screen and texture.
        bool horizontal = fill.method == FillMethod::Horizontal;
        // Vertical fills grow from the bottom by default, as a gauge does.
        bool fromFarEdge = horizontal ? fill.origin == FillOrigin::End : fill.origin == FillOrigin::Start;
        // The filled span in unit coordinates. A vertical fill of 0.25 from Start runs from 0.75
        // to 1, the bottom quarter, and the texture is cut over the same span.
        float from = fromFarEdge ? 1 - amount : 0;
        float to = fromFarEdge ? 1 : amount;
        glm::vec2 a = horizontal ? glm::vec2{from, 0} : glm::vec2{0, from};
        glm::vec2 b = horizontal ? glm::vec2{to, 1} : glm::vec2{1, to};
        if (!quad) {
            ScreenRect part{dest.x + a.x * dest.width, dest.y + a.y * dest.height, (b.x - a.x) * dest.width,
                            (b.y - a.y) * dest.height};
            if (!texture) {
                FillRect(part, tint);
                return;
            }
            ScreenRect cut{source->x + a.x * source->width, source->y + a.y * source->height,
                           (b.x - a.x) * source->width, (b.y - a.y) * source->height};
            DrawTexture(*texture, part, tint, cut);
            return;
        }
        SDL_Vertex c[4] = {vertexAt(a), vertexAt({b.x, a.y}), vertexAt(b), vertexAt({a.x, b.y})};
        const SDL_Vertex triangles[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
        Submit(texture, triangles, 6);
        return;
    }

    // Radial: a fan from the centre to the square's edge, split at the corners it passes so
    // each triangle has its outer side on one edge and the fill is exact.
    Fan fan = FanOf(fill.method, fill.origin);
    float sweep = fan.total * amount;
    // An anticlockwise fill of a quarter or half fan starts at the far end and sweeps back, so it
    // stays within the same area. A full circle, about 6.28, begins at the same angle either way.
    float begin = fill.clockwise ? fan.start : fan.start + (fan.total < 6.0f ? fan.total : 0.0f);
    float direction = fill.clockwise ? 1.0f : -1.0f;
    std::array<float, 8> angles{};
    int count = 0;
    angles[count++] = 0;
    const glm::vec2 squareCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Collects the corners the sweep passes, as offsets from its beginning in the direction of
    // travel. Half of a clockwise Radial360 from Start sweeps 180 degrees and meets corners at 45
    // and 135, so the angles 0, 45, 135 and 180 make three triangles. Corners at 225 and 315 fall
    // outside.
    for (glm::vec2 corner : squareCorners) {
        // A quarter fan pivots on a corner, which has no direction from itself.
        if (corner == fan.centre) continue;
        float offset = (AngleTo(fan.centre, corner) - begin) * direction;
        offset = std::fmod(offset, 2 * std::numbers::pi_v<float>);
        if (offset < 0) offset += 2 * std::numbers::pi_v<float>;
        // Corners that coincide with the start or end of the sweep are dropped, since they would
        // add triangles without area.
        if (offset > 1e-5f && offset < sweep - 1e-5f) angles[count++] = offset;
    }
    angles[count++] = sweep;
    // At most six: sorted in place (std::sort's unrolled small-range path trips GCC's bounds
    // warning on an array this short).
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && angles[j - 1] > angles[j]; --j) std::swap(angles[j - 1], angles[j]);
    }
    // Room for the seven gaps between eight angles, three vertices each.
    std::array<SDL_Vertex, 21> triangles{};
    int vertices = 0;
    SDL_Vertex middle = vertexAt(fan.centre);
    for (int i = 0; i + 1 < count; ++i) {
        triangles[vertices++] = middle;
        triangles[vertices++] = vertexAt(EdgePoint(fan.centre, begin + angles[i] * direction));
        triangles[vertices++] = vertexAt(EdgePoint(fan.centre, begin + angles[i + 1] * direction));
    }
    Submit(texture, triangles.data(), vertices);
}

// Expects a plain list of triangles, three vertices each, whose colours already hold the tint; the
// texture's own modulation is therefore set to white. With a rotated clip active the surviving
// pieces gather in clipped_, which is reused between calls, and go out as one draw call, or none
// if nothing is left.
void Painter::Submit(const Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count <= 0) return;
    if (texture) Tint(*texture, Color::White());
    if (quadClips_ == 0) {
        SDL_RenderGeometry(renderer_, texture ? texture->Handle() : nullptr, vertices, count, nullptr, 0);
        ++drawCalls_;
        return;
    }
    clipped_.clear();
    for (int i = 0; i + 2 < count; i += 3) ClipTriangle(vertices + i);
    if (clipped_.empty()) return;
    SDL_RenderGeometry(renderer_, texture ? texture->Handle() : nullptr, clipped_.data(),
                       static_cast<int>(clipped_.size()), nullptr, 0);
    ++drawCalls_;
}

void Painter::ClipTriangle(const SDL_Vertex* triangle) {
    // Sutherland-Hodgman against each edge of each rotated clip; each edge adds at most one
    // corner, so the buffers hold the deepest nesting allowed.
    constexpr int kMaxQuads = 8;
    constexpr std::size_t kCapacity = 3 + 4 * kMaxQuads;
    std::array<SDL_Vertex, kCapacity> polygon{};
    std::array<SDL_Vertex, kCapacity> next{};
    int size = 3;
    std::copy(triangle, triangle + 3, polygon.begin());
    int quads = 0;
    for (const Clip& clip : clips_) {
        if (!clip.quad || quads++ == kMaxQuads) continue;
        const ScreenQuad& q = *clip.quad;
        // Which side is inside follows the quad's winding (a mirrored object turns it).
        float area = 0;
        // Twice the signed area of the quad. Corners running clockwise on screen give a positive
        // sum, and multiplying by its sign makes side() positive on the inside for both windings.
        for (int i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
        float inside = area >= 0 ? 1.0f : -1.0f;
        for (int e = 0; e < 4 && size > 0; ++e) {
            glm::vec2 a = q[e];
            glm::vec2 b = q[(e + 1) % 4];
            auto side = [&](const SDL_Vertex& v) {
                return ((b.x - a.x) * (v.position.y - a.y) - (b.y - a.y) * (v.position.x - a.x)) * inside;
            };
            int kept = 0;
            for (int i = 0; i < size; ++i) {
                const SDL_Vertex& p = polygon[i];
                const SDL_Vertex& n = polygon[(i + 1) % size];
                float sp = side(p);
                float sn = side(n);
                // Points exactly on the edge are kept, so a shape that shares a border with the
                // clip keeps its outline.
                if (sp >= 0) next[kept++] = p;
                // The edge from p to n crosses the clip line, so a vertex is made there with
                // colour and texture position blended. With distances 3 and -1 it lies at 3 / 4 of
                // the way. The signs differ, so the divisor cannot be zero.
                if ((sp >= 0) != (sn >= 0)) next[kept++] = Lerp(p, n, sp / (sp - sn));
            }
            size = kept;
            // The result is written to a second buffer because each step still reads the uncut
            // neighbours, then it becomes the input for the next edge.
            std::copy(next.begin(), next.begin() + size, polygon.begin());
        }
    }
    // Cutting a triangle with convex quads leaves a convex polygon, so a fan from its first corner
    // covers it: five corners give three triangles. Fewer than three corners add nothing.
    for (int i = 1; i + 1 < size; ++i) {
        clipped_.push_back(polygon[0]);
        clipped_.push_back(polygon[i]);
        clipped_.push_back(polygon[i + 1]);
    }
}

void Painter::PushClip(const ScreenRect& rect, const std::optional<ScreenQuad>& quad) {
    ScreenRect bounds = quad ? BoundsOf(*quad) : rect;
    // Each entry stores its bounds already cut by its parent's, so the top one alone describes the
    // upright limit of the whole stack. The quad is kept as given, which is why ClipTriangle has
    // to visit the entire stack.
    clips_.push_back({clips_.empty() ? bounds : clips_.back().rect.Intersect(bounds), quad});
    if (quad) ++quadClips_;
    ApplyClip();
}

void Painter::PopClip() {
    if (!clips_.empty()) {
        // The counter is lowered while the entry still exists, since its quad is gone after the
        // pop. A pop on an empty stack just reapplies the unclipped state.
        if (clips_.back().quad) --quadClips_;
        clips_.pop_back();
    }
    ApplyClip();
}

// A quick rejection against bounds. Under a rotated clip a rectangle can pass here and still be
// cut away completely in ClipTriangle.
bool Painter::IsVisible(const ScreenRect& rect) const {
    if (rect.IsEmpty()) return false;
    return clips_.empty() || !clips_.back().rect.Intersect(rect).IsEmpty();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ScreenRect& c = clips_.back().rect;
    // Rounded outward so an item on the edge is not cut a pixel short.
    int left = static_cast<int>(std::floor(c.x));
    int top = static_cast<int>(std::floor(c.y));
    // The size is taken from the rounded edges, not from the width itself: x 10.4 with width 5.2
    // ends at 15.6, so the clip runs from 10 to 16 and is 6 wide, where rounding 5.2 down would
    // lose the last pixel.
    SDL_Rect r{left, top, static_cast<int>(std::ceil(c.x + c.width)) - left,
               static_cast<int>(std::ceil(c.y + c.height)) - top};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace Platform
