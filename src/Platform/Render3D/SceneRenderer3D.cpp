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
    Build(width, height);
    Submit(renderer);
}

void SceneRenderer3D::Build(int width, int height) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    std::size_t vertexRoom = 0;
    std::size_t indexRoom = 0;
    for (const Renderer3D* r : Renderer3D::AllEnabled()) {
        vertexRoom += r->GeometryCapacity().x;
        indexRoom += r->GeometryCapacity().y;
    }
    vertexRoom *= Camera::AllByDepth().size();
    indexRoom *= Camera::AllByDepth().size();
    if (vertices_.capacity() < vertexRoom) vertices_.reserve(vertexRoom);
    if (indices_.capacity() < indexRoom) indices_.reserve(indexRoom);
    for (Camera* camera : Camera::AllByDepth()) BuildCamera(*camera, width, height);
}

void SceneRenderer3D::Submit(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Batch& batch : batches_) {
        if (batch.texture != nullptr) SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, batch.clipped ? &batch.clip : nullptr);
        SDL_RenderGeometry(renderer, batch.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data() + batch.firstIndex, batch.indexCount);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SceneRenderer3D::CloseBatch() {
    open_.indexCount = static_cast<int>(indices_.size()) - open_.firstIndex;
    if (open_.indexCount > 0) batches_.push_back(open_);
    open_.firstIndex = static_cast<int>(indices_.size());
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

void SceneRenderer3D::BuildCamera(Camera& camera, int width, int height) {
    camera.SetTargetSize({width, height});
    glm::vec4 rect = camera.PixelRect();
    if (rect.z <= 0.0f || rect.w <= 0.0f) return;
    const glm::mat4 viewProjection = camera.ViewProjection();
    const glm::mat4 view = camera.WorldToCameraMatrix();
    items_.clear();
    int index = 0;
    for (Renderer3D* r : Renderer3D::AllEnabled()) {
        ++index;
        if (!InMask(camera.cullingMask, r->layer)) continue;
        glm::vec4 at = view * glm::vec4(r->SortPoint(), 1.0f);
        items_.push_back({r, r->sortingOrder, -at.z, index});
    }
    // Equal depths keep their enabling order; std::stable_sort would take a buffer each frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    SDL_Rect clip{static_cast<int>(std::lround(rect.x)),
                  static_cast<int>(std::lround(static_cast<float>(height) - rect.y - rect.w)),
                  static_cast<int>(std::lround(rect.z)), static_cast<int>(std::lround(rect.w))};
    open_ = {nullptr, static_cast<int>(indices_.size()), 0, clip,
             clip.x > 0 || clip.y > 0 || clip.w < width || clip.h < height};
    for (const Item& item : items_) {
        Renderer3D& r = *item.renderer;
        const MeshData& mesh = r.Geometry(camera);
        if (mesh.indices.empty()) continue;
        SDL_Texture* texture = TextureOf(r);
        if (texture != open_.texture) {
            CloseBatch();
            open_.texture = texture;
        }
        const glm::mat4 toClip = viewProjection * r.GeometryToWorld();
        const auto first = static_cast<int>(vertices_.size());
        const std::size_t count = mesh.positions.size();
        // Room for as much as the item keeps room for (an emitter: its whole pool), so that a
        // busier frame later does not allocate.
        if (clipW_.size() < mesh.positions.capacity()) {
            clipW_.resize(mesh.positions.capacity());
            clipZ_.resize(mesh.positions.capacity());
        }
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
    CloseBatch();
}

}  // namespace Platform
