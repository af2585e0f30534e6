/*
 * Turns the enabled 3D renderers into one vertex list, one index list and a set of batches, then
 * hands these to SDL. Build empties the lists and runs BuildCamera for each camera, which sorts
 * the visible items, projects their vertices on the CPU, cuts triangles at the near plane and
 * starts a new batch when the texture changes. Submit replays the batches in that order, which
 * stands in for a depth test. It reads what the last Build left, so Build has to come first.
 */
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
    // Written as a negated test so that NaN also ends up as 0 and does not reach the conversion.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
// A clip-space point to a vertex in pixels (y down) inside the camera's rectangle.
SDL_Vertex Project(const glm::vec4& clip, const Color& c, glm::vec2 uv, const glm::vec4& rect, int height) {
    // Keeps the divisions below away from zero for a point level with the eye.
    float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    float x = rect.x + (clip.x / w + 1.0f) * 0.5f * rect.z;
    // The rectangle is measured from the bottom and SDL from the top: with height 600 and a full
    // rectangle, clip.y / w = 1 gives y = 0, the top row.
    float y = static_cast<float>(height) - (rect.y + (clip.y / w + 1.0f) * 0.5f * rect.w);
    return {{x, y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, {uv.x, uv.y}};
}
bool InMask(std::uint32_t mask, int layer) {
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // amount, is undefined.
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
    // Cutting a triangle at the near plane adds up to two corners and one triangle.
    vertexRoom = (vertexRoom + indexRoom / 3 * 2) * Camera::AllByDepth().size();
    // For one camera, an item with room for 4000 vertices and 6000 indices asks for 8000 and
    // 12000: its 2000 triangles may each add two corners and one more triangle.
    indexRoom = indexRoom * 2 * Camera::AllByDepth().size();
    if (vertices_.capacity() < vertexRoom) vertices_.reserve(vertexRoom);
    if (indices_.capacity() < indexRoom) indices_.reserve(indexRoom);
    for (Camera* camera : Camera::AllByDepth()) BuildCamera(*camera, width, height);
}

// Batches hold raw texture handles, so the textures must stay alive from Build until this has run.
void SceneRenderer3D::Submit(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Batch& batch : batches_) {
        // SDL takes the blend mode from the texture when there is one and from the renderer when
        // there is none, so both are set.
        if (batch.texture != nullptr) SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, batch.clipped ? &batch.clip : nullptr);
        // Indices count from the start of the shared vertex list, so each call passes the whole
        // list and just its own run of indices.
        SDL_RenderGeometry(renderer, batch.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data() + batch.firstIndex, batch.indexCount);
    }
    // Removes the last camera's clip, which would otherwise cut off what is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Ends the open run of indices and begins the next one where it stopped, keeping texture and clip.
// An empty run is dropped, as happens when the first item has a texture.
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
        // Kept on the item, so later frames return at the first test without asking the cache.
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
        // Camera space looks along negative z, so the sign is turned to make depth grow with
        // distance: an item at z = -10 gets depth 10 and is drawn before one at depth 3.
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
    // Clipping is left off when the rectangle covers the whole target. The batch starts at the
    // current end of the indices, after those of earlier cameras.
    open_ = {nullptr, static_cast<int>(indices_.size()), 0, clip,
             clip.x > 0 || clip.y > 0 || clip.w < width || clip.h < height};
    for (const Item& item : items_) {
        Renderer3D& r = *item.renderer;
        const MeshData& mesh = r.Geometry(camera);
        // Tested before TextureOf, so an item with nothing to draw does not load its picture.
        if (mesh.indices.empty()) continue;
        SDL_Texture* texture = TextureOf(r);
        // Only neighbours in drawing order can share a call, since regrouping would change what
        // overlaps what: textures A, A, B, A make three batches.
        if (texture != open_.texture) {
            CloseBatch();
            open_.texture = texture;
        }
        const glm::mat4 toClip = viewProjection * r.GeometryToWorld();
        const int first = static_cast<int>(vertices_.size());
        const std::size_t count = mesh.positions.size();
        // Room for as much as the item keeps room for (an emitter: its whole pool), so that a
        // busier frame later does not allocate.
        if (clip_.size() < mesh.positions.capacity()) {
            clip_.resize(mesh.positions.capacity());
            colors_.resize(mesh.positions.capacity());
        }
        for (std::size_t i = 0; i < count; ++i) {
            clip_[i] = toClip * glm::vec4(mesh.positions[i], 1.0f);
            colors_[i] = i < mesh.colors.size() ? mesh.colors[i] * r.color : r.color;
            glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
            // Points behind the near plane are added too, so that first + corner stays the right
            // index; the triangles below do not refer to them.
            vertices_.push_back(Project(clip_[i], colors_[i], uv, rect, height));
        }
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t corner[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
            // clip_ and colors_ may be longer than this mesh and hold another item's values, so an
            // index is checked against count.
            if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
            // In front of the near plane where z + w >= 0; wholly beyond the far one where z > w.
            float front[3];
            int inFront = 0;
            int beyond = 0;
            for (int k = 0; k < 3; ++k) {
                const glm::vec4& p = clip_[corner[k]];
                front[k] = p.z + p.w;
                inFront += front[k] >= 0.0f ? 1 : 0;
                beyond += p.z > p.w ? 1 : 0;
            }
            // A triangle partly beyond the far plane is kept whole; cutting is done at the near
            // plane alone.
            if (inFront == 0 || beyond == 3) continue;
            if (inFront == 3) {
                for (std::uint32_t k : corner) indices_.push_back(first + static_cast<int>(k));
                continue;
            }
            // Cut at the near plane: the part in front is a triangle or a quad, drawn as a fan.
            int polygon[4];
            int corners = 0;
            for (int k = 0; k < 3; ++k) {
                int next = (k + 1) % 3;
                if (front[k] >= 0.0f) polygon[corners++] = first + static_cast<int>(corner[k]);
                if ((front[k] >= 0.0f) != (front[next] >= 0.0f)) {
                    // Where z + w reaches zero along the edge: values 3 and -1 give 3 / 4 = 0.75
                    // of the way to the next corner. The signs differ here, so the divisor cannot
                    // be zero.
                    float t = front[k] / (front[k] - front[next]);
                    std::uint32_t a = corner[k];
                    std::uint32_t b = corner[next];
                    glm::vec2 uvA = a < mesh.uvs.size() ? mesh.uvs[a] : glm::vec2(0.0f);
                    glm::vec2 uvB = b < mesh.uvs.size() ? mesh.uvs[b] : glm::vec2(0.0f);
                    const Color& ca = colors_[a];
                    const Color& cb = colors_[b];
                    auto mix = [t](float x, float y) { return x + (y - x) * t; };
                    Color c(mix(ca.r, cb.r), mix(ca.g, cb.g), mix(ca.b, cb.b), mix(ca.a, cb.a));
                    polygon[corners++] = static_cast<int>(vertices_.size());
                    // Mixed in clip space, before the division by w, because position, colour and
                    // picture coordinates change evenly along the edge there.
                    vertices_.push_back(
                        Project(clip_[a] + (clip_[b] - clip_[a]) * t, c, uvA + (uvB - uvA) * t, rect, height));
                }
            }
            // Four corners give the triangles 0, 1, 2 and 0, 2, 3; three give just the first.
            for (int k = 1; k + 1 < corners; ++k) {
                indices_.push_back(polygon[0]);
                indices_.push_back(polygon[k]);
                indices_.push_back(polygon[k + 1]);
            }
        }
    }
    // No texture change follows the last item, so its run is closed here, before the next camera
    // resets open_.
    CloseBatch();
}

}  // namespace Platform
