/*
 * Fills the picture cache ahead of drawing by walking the object tree and requesting each path
 * found, ignoring failures.
 */
#include "Platform/Render3D/PicturePreload.h"

#include <exception>

#include "Platform/Render/Image.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Render3D/Renderer3D.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

int PreloadPictures(PictureCache& pictures, const GameObject& root) {
    int asked = 0;
    const auto load = [&](auto&& get) {
        // Counted before the attempt, so failed loads and repeated paths are included.
        ++asked;
        try {
            get();
        } catch (const std::exception&) {
            // Reported where it is drawn, with the object's path.
        }
    };
    for (const Image* image : root.GetComponentsInChildren<Image>(true)) {
        if (!image->sprite.empty()) load([&] { pictures.GetSprite(image->sprite); });
    }
    for (const Renderer3D* item : root.GetComponentsInChildren<Renderer3D>(true)) {
        // An item that already has a texture is drawn with it, so its path need not be read.
        if (!item->picture.empty() && !item->GetTexture()) load([&] { pictures.Get(item->picture); });
    }
    return asked;
}

}  // namespace Platform
