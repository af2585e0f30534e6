#include "Platform/Render3D/SceneRenderer3D.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Render/Texture.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Render3D/Renderer3D.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}
}  // namespace

bool SceneRenderer3D::HasContent() const {
    return !Camera::AllByDepth().empty() && !Renderer3D::AllEnabled().empty();
}

void SceneRenderer3D::Draw(SDL_Renderer* renderer, int width, int height) {
    drawCalls_ = 0;
    triangles_ = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (Camera* camera : Camera::AllByDepth()) DrawCamera(renderer, *camera, width, height);
}

SDL_Texture* SceneRenderer3D::TextureOf(Renderer3D& item) {
    if (item.GetTexture()) return item.GetTexture()->Handle();
    if (item.picture.empty()) return nullptr;
    try {
        std::shared_ptr<Texture> texture = pictures_.Get(item.picture);
        item.SetTexture(texture);
        return texture->Handle();
    } catch (const std::exception& e) {
        // Drawn as plain colour from now on; said once.
        Foundation::Log::Error("{} on {}: {}", item.Type().Name(), item.Owner().Name(), e.what());
        item.picture.clear();
        return nullptr;
    }
}

void SceneRenderer3D::DrawCamera(SDL_Renderer* renderer, Camera& camera, int width, int height) {
    camera.SetTargetSize({width, height});
    glm::vec4 rect = camera.PixelRect();
    if (rect.z <= 0.0f || rect.w <= 0.0f) return;
    const glm::mat4 viewProjection = camera.ViewProjection();
    const glm::mat4 view = camera.WorldToCameraMatrix();
    items_.clear();
    for (Renderer3D* r : Renderer3D::AllEnabled()) {
        if (!InMask(camera.cullingMask, r->layer)) continue;
        glm::vec4 at = view * glm::vec4(r->SortPoint(), 1.0f);
        items_.push_back({r, r->sortingOrder, -at.z});
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    SDL_Rect clip{static_cast<int>(std::lround(rect.x)),
                  static_cast<int>(std::lround(static_cast<float>(height) - rect.y - rect.w)),
                  static_cast<int>(std::lround(rect.z)), static_cast<int>(std::lround(rect.w))};
    bool partial = clip.x > 0 || clip.y > 0 || clip.w < width || clip.h < height;
    if (partial) SDL_RenderSetClipRect(renderer, &clip);
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    for (const Item& item : items_) {
        Renderer3D& r = *item.renderer;
        const MeshData& mesh = r.Geometry(camera);
        if (mesh.indices.empty()) continue;
        SDL_Texture* texture = TextureOf(r);
        if (texture != batchTexture_) {
            Flush(renderer);
            batchTexture_ = texture;
        }
        const glm::mat4 toClip = viewProjection * r.GeometryToWorld();
        const auto first = static_cast<int>(vertices_.size());
        const std::size_t count = mesh.positions.size();
        clipW_.resize(count);
        clipZ_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec4 clipPoint = toClip * glm::vec4(mesh.positions[i], 1.0f);
            float w = clipPoint.w;
            clipW_[i] = w;
            float safe = std::abs(w) < 1e-6f ? 1e-6f : w;
            clipZ_[i] = clipPoint.z / safe;
            float x = rect.x + (clipPoint.x / safe + 1.0f) * 0.5f * rect.z;
            float y = static_cast<float>(height) - (rect.y + (clipPoint.y / safe + 1.0f) * 0.5f * rect.w);
            Color c = i < mesh.colors.size() ? mesh.colors[i] * r.color : r.color;
            glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
            vertices_.push_back({{x, y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, {uv.x, uv.y}});
        }
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            std::uint32_t a = mesh.indices[i];
            std::uint32_t b = mesh.indices[i + 1];
            std::uint32_t c = mesh.indices[i + 2];
            if (a >= count || b >= count || c >= count) continue;
            // Behind the camera (or inside its near plane), or wholly beyond the far plane.
            if (clipZ_[a] < -1.0f || clipZ_[b] < -1.0f || clipZ_[c] < -1.0f) continue;
            if (clipW_[a] <= 0.0f || clipW_[b] <= 0.0f || clipW_[c] <= 0.0f) continue;
            if (clipZ_[a] > 1.0f && clipZ_[b] > 1.0f && clipZ_[c] > 1.0f) continue;
            indices_.push_back(first + static_cast<int>(a));
            indices_.push_back(first + static_cast<int>(b));
            indices_.push_back(first + static_cast<int>(c));
        }
    }
    Flush(renderer);
    if (partial) SDL_RenderSetClipRect(renderer, nullptr);
}

void SceneRenderer3D::Flush(SDL_Renderer* renderer) {
    if (!indices_.empty()) {
        if (batchTexture_ != nullptr) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
        triangles_ += static_cast<int>(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace Platform
