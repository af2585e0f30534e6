/*
 * Shares shaped text pictures between labels with equal keys, holding them only weakly. Get
 * returns a live picture or shapes a new one.
 */
#include "Platform/Render/TextCache.h"

#include <algorithm>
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
        // An expired entry falls through to be shaped again, and the assignment at the end
        // overwrites it.
        if (auto texture = it->second.lock()) return texture;
    }

    TTF_Font* font = fonts_.Open(key.face, key.pixelSize);
    const SurfacePtr surface = RenderTextBlock(font, key.text, std::max(key.wrapWidth, 0), key.alignment);
    if (!surface) return nullptr;
    auto texture = Texture::FromSurface(renderer_, surface.get());
    ++shapeCount_;

    // Dropping dead entries only when the map has doubled keeps insertion amortised O(log n).
    if (entries_.size() >= sweepAt_) {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.expired(); });
        // With 40 entries left the next sweep comes at 80; with 10 left, at 64.
        sweepAt_ = std::max<std::size_t>(64, entries_.size() * 2);
    }
    // Only a weak reference is stored, so the caller must keep the returned pointer.
    entries_[key] = texture;
    return texture;
}

}  // namespace Platform
