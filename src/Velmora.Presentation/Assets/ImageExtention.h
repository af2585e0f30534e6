#pragma once

#include <string_view>

#include "Platform/Render/Image.h"

namespace Velmora::Presentation {

// How every screen shows a picture by path: through the image's sprite loader, added on first use.
class ImageExtention {
public:
    static void LoadSprite(Platform::Image& image, std::string_view assetPath);
};

}  // namespace Velmora::Presentation
