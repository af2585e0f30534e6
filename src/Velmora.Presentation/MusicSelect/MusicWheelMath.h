#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The wheel's arithmetic, kept apart from its scene object so that both ends of the endless
// order can be checked without a frame loop.
namespace Velmora::Presentation::MusicWheel {

// The list index a virtual index stands for: the wheel repeats the list in both directions.
// Zero items have no index; 0 is returned so a caller never divides by zero.
inline int RealIndex(int virtualIndex, int count) {
    if (count <= 0) return 0;
    return (virtualIndex + count * (std::abs(virtualIndex / count) + 1)) % count;
}

struct Geometry {
    float focusAreaSize = 180.0f;
    float cellSize = 80.0f;
    int spacing = 10;
};

inline float Sign(float x) {
    return x >= 0.0f ? 1.0f : -1.0f;
}

// The vertical place of virtual cell v when the selection is c and the wheel is `scroll` off
// its rest position: the selected cell leans towards the side it came from, the others stand
// outside the focus area one cell pitch apart.
inline float CellY(int v, int c, float scroll, const Geometry& g) {
    const auto spacing = static_cast<float>(g.spacing);
    if (v == c) return scroll + Sign(scroll) * (g.focusAreaSize / 2.0f - g.cellSize / 2.0f);
    const int d = v - c;
    return scroll -
           Sign(static_cast<float>(d)) * (g.focusAreaSize / 2.0f + g.cellSize / 2.0f +
                                          (g.cellSize + spacing) * static_cast<float>(std::abs(d) - 1) + spacing);
}

// How many cells the selection moves for this offset: at most one a frame, once the wheel is
// half a cell and a gap off.
inline int SelectionStep(float scroll, const Geometry& g) {
    const float half = g.cellSize / 2.0f + static_cast<float>(g.spacing);
    return std::clamp(static_cast<int>(std::trunc(scroll / half)), -1, 1);
}

// The distance one selection step takes back from the offset.
inline float Pitch(const Geometry& g) {
    return g.cellSize + static_cast<float>(g.spacing);
}

}  // namespace Velmora::Presentation::MusicWheel
