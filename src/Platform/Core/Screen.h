#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Scene/RectTransform.h"

namespace Platform {

// The size of the game's drawing surface in pixels and the part of it that no notch, bar or
// rounded corner covers (the whole surface on a desktop). The window owner keeps it current.
class Screen {
public:
    static Screen& Main();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // In pixels, y up from the lower-left corner like rect space.
    Rect SafeArea() const { return safeArea_; }

    // Sets the size; the safe area becomes the whole surface.
    void SetSize(int width, int height);
    void SetSafeArea(const Rect& area) { safeArea_ = area; }
    Foundation::IObservable<Foundation::Unit>& SizeChanged() { return sizeChanged_; }

private:
    int width_ = 1280;
    int height_ = 720;
    Rect safeArea_{{0.0F, 0.0F}, {1280.0F, 720.0F}};
    Foundation::EventStream<Foundation::Unit> sizeChanged_;
};

}  // namespace Platform
