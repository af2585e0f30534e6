/*
 * Paints one picture of the film from back to front: the background, the highway with its lane
 * lines and judgement line, then the notes with their flashes. Paint depends on the time alone and
 * starts by overwriting every pixel, so pictures can be painted in any order into the same buffer.
 * The shapes after the background go through FillQuad or Ring, which work out how much of each
 * pixel is covered and leave the mixing and the final clipping to Blend.
 */
#include "ClipPainter.h"

#include <algorithm>
#include <cmath>

namespace MakeVideo {

namespace {
constexpr Rgb kNight{0.055f, 0.067f, 0.188f};  // the gallery's background, #0e1130
constexpr Rgb kPanel{0.102f, 0.122f, 0.290f};  // its panels, #1a1f4a
constexpr Rgb kCyan{0.361f, 0.882f, 1.0f};
constexpr Rgb kPink{1.0f, 0.435f, 0.710f};
constexpr Rgb kGold{1.0f, 0.831f, 0.361f};
constexpr int kLanes = 6;

// Floor rounds down, not towards zero, so a negative value wraps as well: 2.75 and -0.25 both give
// 0.75.
float Fract(double v) {
    return static_cast<float>(v - std::floor(v));
}
}  // namespace

void ClipPainter::Blend(int x, int y, Rgb c, float alpha) {
    // Ring does not clip its loops, so it relies on this test to drop pixels outside the picture.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.0f) return;
    alpha = std::min(alpha, 1.0f);
    Rgb& p = pixels_[std::size_t(y) * width_ + x];
    p.r += (c.r - p.r) * alpha;
    p.g += (c.g - p.g) * alpha;
    p.b += (c.b - p.b) * alpha;
}

// A trapezoid with horizontal top and bottom edges, its sides' x given at both.
void ClipPainter::FillQuad(float topY, float bottomY, float topLeft, float topRight, float bottomLeft,
                           float bottomRight, Rgb c, float alpha) {
    for (int y = std::max(0, int(std::floor(topY))); y < std::min(height_, int(std::ceil(bottomY))); ++y) {
        // The part of this row that lies inside the shape. An edge from 149.7 to 152.7 gives rows
        // 149 to 152 the covers 0.3, 1, 1 and 0.7, so thin shapes move smoothly instead of jumping
        // a row at a time.
        const float cover = std::min(float(y + 1), bottomY) - std::max(float(y), topY);
        // The sides are taken at the row's centre, and the lower bound keeps a shape of no height
        // from dividing by zero.
        const float f = (float(y) + 0.5f - topY) / std::max(bottomY - topY, 1e-3f);
        const float left = topLeft + (bottomLeft - topLeft) * f;
        const float right = topRight + (bottomRight - topRight) * f;
        for (int x = std::max(0, int(std::floor(left))); x < std::min(width_, int(std::ceil(right))); ++x) {
            const float span = std::min(float(x + 1), right) - std::max(float(x), left);
            Blend(x, y, c, alpha * std::clamp(span, 0.0f, 1.0f) * std::clamp(cover, 0.0f, 1.0f));
        }
    }
}

void ClipPainter::Ring(float cx, float cy, float radius, float thickness, Rgb c, float alpha) {
    const int reach = int(radius + thickness + 2);
    for (int y = int(cy) - reach; y <= int(cy) + reach; ++y) {
        for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
            // Stretching the vertical distance flattens the ring to lie on the highway: a radius
            // of 20 reaches 20 pixels sideways but only about 9 up and down.
            const float d = std::hypot(float(x) + 0.5f - cx, (float(y) + 0.5f - cy) * 2.2f);
            // Negative inside the band. With radius 4 and thickness 2, a distance of 4 is fully
            // covered, 5 is half covered and 5.5 is clear.
            const float edge = std::abs(d - radius) - thickness * 0.5f;
            Blend(x, y, c, alpha * std::clamp(0.5f - edge, 0.0f, 1.0f));
        }
    }
}

void ClipPainter::Paint(double seconds, double period) {
    const float w = float(width_);
    const float h = float(height_);
    for (int y = 0; y < height_; ++y) {
        const float f = float(y) / h;
        const Rgb row{kNight.r + (kPanel.r - kNight.r) * f, kNight.g + (kPanel.g - kNight.g) * f,
                      kNight.b + (kPanel.b - kNight.b) * f};
        std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * width_, width_, row);
    }
    // The highway: from a narrow far edge near the top to the full width at the bottom.
    const float farY = h * 0.12f;
    const float nearY = h;
    const float farHalf = w * 0.09f;
    const float nearHalf = w * 0.42f;
    const float cx = w * 0.5f;
    // Lane may be fractional, which the notes use for their insets. At a width of 320 lane 0 runs
    // from x 131.2 at the far edge to 25.6 at the bottom, while lane 3 stays at 160.
    auto edgeAt = [&](float lane, float y) {  // lane 0..6 across, at screen row y
        const float f = (y - farY) / (nearY - farY);
        const float half = farHalf + (nearHalf - farHalf) * f;
        return cx - half + 2.0f * half * lane / kLanes;
    };
    FillQuad(farY, nearY, edgeAt(0, farY), edgeAt(6, farY), edgeAt(0, nearY), edgeAt(6, nearY),
             {0.078f, 0.102f, 0.275f}, 1.0f);
    for (int lane = 0; lane <= kLanes; ++lane) {
        const bool edge = lane == 0 || lane == kLanes;
        const float half = edge ? 1.0f : 0.5f;
        FillQuad(farY, nearY, edgeAt(float(lane), farY) - half * 0.4f, edgeAt(float(lane), farY) + half * 0.4f,
                 edgeAt(float(lane), nearY) - half, edgeAt(float(lane), nearY) + half,
                 edge ? kCyan : Rgb{0.54f, 0.58f, 0.88f}, edge ? 0.9f : 0.45f);
    }
    const float judgeY = h * 0.84f;
    FillQuad(judgeY - 1.5f, judgeY + 1.5f, edgeAt(0, judgeY), edgeAt(6, judgeY), edgeAt(0, judgeY), edgeAt(6, judgeY),
             kGold, 1.0f);

    // Notes: lane, phase within the loop. Progress runs 0 (far) to 1 (the line), squared so
    // they speed up as they come near, as a perspective highway shows them.
    static constexpr struct {
        int lane;
        float phase;
    } kNotes[] = {{0, 0.0f}, {3, 0.12f}, {5, 0.25f}, {1, 0.37f}, {4, 0.5f}, {2, 0.62f}, {5, 0.75f}, {0, 0.87f}};
    const Rgb colours[kLanes] = {kCyan, kPink, kGold, kGold, kPink, kCyan};
    for (const auto& note : kNotes) {
        // A larger phase arrives sooner: with a period of 1.5 s, phase 0.25 first reaches the line
        // at 1.125 s.
        const float p = Fract(seconds / period + note.phase);
        const float y = farY + (judgeY - farY) * p * p;
        const float thick = 1.0f + 5.0f * p;
        const float inset = 0.08f;
        FillQuad(y - thick, y, edgeAt(float(note.lane) + inset, y - thick),
                 edgeAt(float(note.lane + 1) - inset, y - thick), edgeAt(float(note.lane) + inset, y),
                 edgeAt(float(note.lane + 1) - inset, y), colours[note.lane], 0.35f + 0.65f * p);
        // The flash of the previous pass of this note, fading as it grows.
        const float since = p * float(period);
        // Progress wraps to 0 as a note meets the line, so the same value that restarts the note
        // at the far edge also times its flash.
        if (since < 0.35f) {
            const float grow = since / 0.35f;
            const float x = 0.5f * (edgeAt(float(note.lane), judgeY) + edgeAt(float(note.lane + 1), judgeY));
            Ring(x, judgeY, 4.0f + 16.0f * grow, 2.0f, colours[note.lane], 1.0f - grow);
        }
    }
}

}  // namespace MakeVideo
