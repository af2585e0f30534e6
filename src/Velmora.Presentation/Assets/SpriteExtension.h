#pragma once

#include "Velmora.Presentation/Assets/ISpriteCacheManagement.h"

namespace Velmora::Presentation {

// The global way for any view to retain and release pictures. With no cache registered (a
// test, a tool) both do nothing.
class SpriteExtension {
public:
    static void Register(ISpriteCacheManagement& management) { cacheManagement = &management; }
    // Only the registered cache can take itself away, so a late dispose of an old one cannot
    // unregister its successor.
    static void UnRegiister(ISpriteCacheManagement& management) {
        if (cacheManagement == &management) {
            cacheManagement = nullptr;
        }
    }
    static ISpriteCacheManagement* CacheManagement() { return cacheManagement; }

    static const UIKit::SpritePtr& Retain(const UIKit::SpritePtr& sprite) {
        if (cacheManagement != nullptr && sprite) {
            cacheManagement->Retain(sprite);
        }
        return sprite;
    }
    static void Release(const UIKit::SpritePtr& sprite) {
        if (cacheManagement != nullptr && sprite) {
            cacheManagement->Release(sprite);
        }
    }

private:
    static inline ISpriteCacheManagement* cacheManagement = nullptr;
};

}  // namespace Velmora::Presentation
