#pragma once

#include <string>

#include "Platform/Render/Color.h"
#include "Platform/Scene/Component.h"

namespace Platform {
class Image;
}

namespace Velmora::Presentation {

// A character's picture at the full height of its rectangle, centred, its aspect kept (and
// never wider than the rectangle, so a narrow portrait layout shrinks it instead of cropping).
class CharacterGraphic : public Platform::Reflected<CharacterGraphic, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "CharacterGraphic";

    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path);
    Platform::Color Color() const;
    void SetColor(Platform::Color color);

    // Made on first use.
    Platform::Image& Picture();

private:
    Platform::Image* image_ = nullptr;
    std::string assetPath_;
};

}  // namespace Velmora::Presentation
