#pragma once

#include <string_view>

#include "Platform/Render/Image.h"
#include "Platform/Scene/Component.h"
#include "UIKit/IAssetSource.h"

namespace Velmora::Presentation {

// Shows a picture by path on the image of its object and keeps it retained while it shows it,
// so a picture two screens share stays loaded until both let go.
class SpriteLoader : public Platform::Reflected<SpriteLoader, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "SpriteLoader";

    static SpriteLoader& AddTo(Platform::Image& image);

    SpriteLoader() = default;
    ~SpriteLoader() override;

    // Loads through the installed asset source; throws when the path holds no picture, and
    // then shows and holds what it showed before.
    void SetAssetPath(std::string_view assetPath);
    const UIKit::SpritePtr& RetainedSprite() const { return retainedSprite; }

protected:
    void OnDestroy() override { ReleaseRetained(); }

private:
    void ReleaseRetained();

    UIKit::SpritePtr retainedSprite;
};

}  // namespace Velmora::Presentation
