#pragma once

#include "UIKit/IAssetSource.h"

namespace Velmora::Presentation {

// Holders of a cached picture say so, so that it stays loaded while any of them shows it.
class ISpriteCacheManagement {
public:
    virtual ~ISpriteCacheManagement() = default;
    virtual void Retain(const UIKit::SpritePtr& sprite) = 0;
    virtual void Release(const UIKit::SpritePtr& sprite) = 0;
};

}  // namespace Velmora::Presentation
