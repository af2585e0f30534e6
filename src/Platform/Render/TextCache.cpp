#include "Platform/Render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <tuple>

namespace Platform {

bool TextKey::operator<(const TextKey& o) const {
    return std::tie(text, face.file, face.index, pixelSize, wrapWidth, alignment) <
           std::tie(o.text, o.face.file, o.face.index, o.pixelSize, o.wrapWidth, o.alignment);
}

std::size_t TextCache::LiveEntries() const {
    std::size_t live = 0;
    for (const auto& [key, entry] : entries_) live += entry.expired() ? 0 : 1;
    return live;
}

std::shared_ptr<Texture> TextCache::Get(const TextKey& key) {
    if (key.text.empty()) return nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (auto texture = it->second.lock()) return texture;
    }

    TTF_Font* font = fonts_.Open(key.face, key.pixelSize);
    TTF_SetFontWrappedAlign(font, key.alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : key.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(key.wrapWidth > 0 ? key.wrapWidth : 0));
    if (!surface) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    std::shared_ptr<Texture> texture;
    try {
        texture = Texture::FromSurface(renderer_, surface);
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_FreeSurface(surface);
    ++shapeCount_;

    // Dropping dead entries only when the map has doubled keeps insertion amortised O(log n).
    if (entries_.size() >= sweepAt_) {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.expired(); });
        sweepAt_ = std::max<std::size_t>(64, entries_.size() * 2);
    }
    entries_[key] = texture;
    return texture;
}

}  // namespace Platform
