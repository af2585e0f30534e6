/*
 * Keeps the drawing surface's size and announces changes to it.
 */
#include "Platform/Core/Screen.h"

namespace Platform {

Screen& Screen::Main() {
    static Screen screen;
    return screen;
}

void Screen::SetSize(int width, int height) {
    // The same size again keeps an area given to SetSafeArea.
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    safeArea_ = Rect{{0.0F, 0.0F}, {static_cast<float>(width), static_cast<float>(height)}};
    sizeChanged_.OnNext();
}

}  // namespace Platform
