#pragma once

#include <cstdint>
#include <vector>

namespace MakeVideo {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// One picture of the gallery's film, drawn in floating point so every run and machine paints
// the same pixels: a six-lane highway in perspective, notes coming down it in a loop of
// `period` seconds and a flash where each one meets the line.
class ClipPainter {
public:
    ClipPainter(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    void Paint(double seconds, double period);
    const Rgb& At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void Set(int x, int y, Rgb colour) { pixels_[std::size_t(y) * width_ + x] = colour; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Blend(int x, int y, Rgb colour, float alpha);
    void FillQuad(float topY, float bottomY, float topLeft, float topRight, float bottomLeft, float bottomRight,
                  Rgb colour, float alpha);
    void Ring(float cx, float cy, float radius, float thickness, Rgb colour, float alpha);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace MakeVideo
