/*
 * Turns the enabled canvases into cached draw lists and hit areas, and paints those lists into a
 * kept frame texture that is copied to the window. BuildDrawLists lays canvases out and rebuilds
 * the ones that ask for it; Build walks one canvas through Visit, which appends commands and hit
 * areas from back to front. Render repaints the frame only when something visible may have
 * changed. Ray casts refresh the same lists first and read them backwards, so the front graphic
 * comes first.
 */
#include "Platform/Render/UIRenderer.h"

#include "Foundation/Log/Log.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

GameObject& RaycastHit::Object() const {
    return graphic->Owner();
}

// The text cache keeps a reference to fonts_, not a copy, so both must belong to the same renderer
// object for its whole life.
UIRenderer::UIRenderer(RenderDevice& device, const ResourceFolder& resources)
    : device_(device),
      pictures_(device.Renderer(), resources),
      texts_(device.Renderer(), fonts_),
      painter_(device.Renderer()) {}

glm::vec2 UIRenderer::ScreenSize() const {
    PixelSize size = device_.OutputSize();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

void UIRenderer::BuildDrawLists() {
    glm::vec2 screen = ScreenSize();
    // Every canvas is laid out before the first one is built, so no build runs between two
    // layouts.
    for (Canvas* canvas : Canvas::AllEnabled()) canvas->Layout(screen);
    for (Canvas* canvas : Canvas::AllEnabled()) {
        if (canvas->NeedsRebuild(screen)) Build(*canvas, screen);
    }
}

void UIRenderer::Render() {
    BuildDrawLists();
    // The counter is last in the condition, so it advances only when skipping is possible. With
    // paintEvery_ at 3, two calls return here and the third goes on. Without a frame texture there
    // is nothing to keep showing, so no call is skipped.
    if (paintEvery_ > 1 && !forcePaint_ && frame_ && ++framesUnpainted_ < paintEvery_) return;
    framesUnpainted_ = 0;
    forcePaint_ = false;
    SDL_Renderer* renderer = device_.Renderer();
    PixelSize size = device_.OutputSize();
    bool resized = !frame_ || frame_->Width() != size.width || frame_->Height() != size.height;
    // A zero-sized output, such as a minimised window may report, keeps the old frame instead of
    // asking SDL for an empty texture.
    if (resized && size.width > 0 && size.height > 0) {
        SDL_Texture* handle =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        // When creation fails frame_ becomes null: painting then goes straight to the current
        // target, and the next painted call tries again because a missing frame counts as resized.
        frame_ = handle ? Texture::Adopt(handle, size.width, size.height) : nullptr;
    }
    bool underlay = underlay_ != nullptr && underlay_->HasContent();
    bool overlayChanged = overlay_ != nullptr && overlay_->Prepare();
    // An underlay with content forces a repaint each time. paintedUnderlay_ forces one more after
    // the content goes away, which wipes its last image from the frame.
    bool changed = resized || paintedVersion_ != UIVersion::Current() || !(paintedClear_ == clearColor) || underlay ||
                   paintedUnderlay_ || overlayChanged;
    if (changed) {
        ++paints_;
        painter_.ResetStats();
        if (frame_) SDL_SetRenderTarget(renderer, frame_->Handle());
        device_.Clear(Color(clearColor.r, clearColor.g, clearColor.b, 1.0f));
        if (underlay) underlay_->Draw(renderer, size.width, size.height);
        paintedUnderlay_ = underlay;
        // Sorted into a kept list: with a 3D scene beneath, this runs every frame.
        SortInto(sorted_);
        for (Canvas* canvas : sorted_) canvas->CachedDrawList().Paint(painter_);
        // Drops any clip still open so that the overlay is not cut by a canvas's mask.
        painter_.PopAllClips();
        if (overlay_ != nullptr) {
            overlay_->Paint(painter_);
            painter_.PopAllClips();
        }
        paintedVersion_ = UIVersion::Current();
        paintedClear_ = clearColor;
    }
    if (!frame_) return;
    SDL_SetRenderTarget(renderer, nullptr);
    // The frame is finished, so it replaces the window's pixels instead of blending with what was
    // there.
    SDL_SetTextureBlendMode(frame_->Handle(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, frame_->Handle(), nullptr, nullptr);
}

void UIRenderer::Build(Canvas& canvas, glm::vec2 screen) {
    ++rebuilds_;
    DrawList& list = canvas.CachedDrawList();
    list.Clear();
    // Visit takes the last entry as the current clip, so the stack must be empty when a canvas
    // starts.
    clipRects_.clear();
    std::vector<std::string> found;
    DrawContext context{pictures_, texts_, fonts_, canvas.ScaleFactor(), &found};
    // Alpha and ray-cast blocking of groups above a nested canvas still apply to it.
    float alpha = 1.0f;
    bool raycasts = true;
    // Starts at the parent because Visit applies the groups on the canvas's own object; starting
    // at the owner would count them twice. A parent group at 0.5 and an own group at 0.5 give
    // 0.25.
    for (const GameObject* o = canvas.Owner().Parent(); o != nullptr; o = o->Parent()) {
        o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (!group.Enabled()) return;
            alpha *= group.alpha;
            raycasts = raycasts && group.blocksRaycasts;
        });
    }
    Visit(canvas.Owner(), canvas, alpha, raycasts, screen.y, context, list, true);
    canvas.MarkBuilt(screen);
    Report(found);
}

// Into a kept list: painting and ray casts do this for every frame and pointer event.
void UIRenderer::SortInto(std::vector<Canvas*>& out) {
    out.assign(Canvas::AllEnabled().begin(), Canvas::AllEnabled().end());
    // Insertion sort: stable, in place, and the order rarely changes.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // The strict comparison leaves equal orders in their existing sequence: 0, 5, 5, 1 becomes
        // 0, 1, 5, 5 with the two fives unswapped.
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) {
            std::swap(out[j - 1], out[j]);
        }
    }
}

namespace {
// Maps what a graphic drew inside its unrotated rectangle onto the rotated one.
void RotateCommands(DrawList& out, std::size_t first, const ScreenRect& frame, const std::array<glm::vec2, 4>& quad) {
    // The mapping divides by both sides of the frame.
    if (frame.width <= 0 || frame.height <= 0) return;
    auto map = [&](float x, float y) {
        float u = (x - frame.x) / frame.width;
        float v = (y - frame.y) / frame.height;
        // The quad runs upper-left, upper-right, lower-right, lower-left, so corners 1 and 3 give
        // the directions of x and y. The middle of the frame has u = v = 0.5 and lands on the
        // middle of the quad.
        return quad[0] + (quad[1] - quad[0]) * u + (quad[3] - quad[0]) * v;
    };
    // Commands before `first` belong to graphics already handled and keep their own placement.
    for (std::size_t i = first; i < out.commands.size(); ++i) {
        DrawCommand& c = out.commands[i];
        if (c.kind != DrawCommand::Kind::Fill && c.kind != DrawCommand::Kind::Picture) continue;
        const ScreenRect& r = c.rect;
        c.quad = std::array<glm::vec2, 4>{map(r.x, r.y), map(r.x + r.width, r.y), map(r.x + r.width, r.y + r.height),
                                          map(r.x, r.y + r.height)};
    }
}
ScreenRect QuadBounds(const std::array<glm::vec2, 4>& q) {
    float left = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
    float right = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float top = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
    float bottom = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    return {left, top, right - left, bottom - top};
}
}  // namespace

void UIRenderer::Visit(const GameObject& object, Canvas& canvas, float alpha, bool raycasts, float screenHeight,
                       DrawContext& context, DrawList& out, bool isRoot) {
    if (!object.ActiveSelf()) return;
    // The canvas being built sits on the root object itself, so the nested-canvas test would end
    // the walk at once there. A disabled nested canvas does not stop it, and its objects are drawn
    // as part of this one.
    if (!isRoot) {
        // A nested canvas is a layer of its own.
        if (auto* nested = object.GetComponent<Canvas>(); nested != nullptr && nested->Enabled()) return;
    }
    RectTransform* rect = object.GetRectTransform();
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.Enabled()) return;
        // alpha and raycasts are by-value parameters, so a group affects this object and its
        // descendants but not its siblings.
        alpha *= group.alpha;
        raycasts = raycasts && group.blocksRaycasts;
    });
    // Nothing below a fully transparent group can be seen; it still takes hits when it blocks.
    ScreenRect screenRect;
    std::optional<std::array<glm::vec2, 4>> quad;
    if (rect != nullptr) {
        // Corners: lower-left, upper-left, upper-right, lower-right in world space (y up).
        auto corners = rect->WorldCorners();
        // World y points up and screen y down: on a screen 720 high, world y 700 becomes 20.
        auto toScreen = [screenHeight](glm::vec2 p) { return glm::vec2(p.x, screenHeight - p.y); };
        float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float bottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        float top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        screenRect = {left, screenHeight - top, right - left, top - bottom};
        // True when the left side is not upright or the bottom side not level, beyond a small
        // tolerance for rounding in the transforms.
        if (std::abs(corners[0].x - corners[1].x) > 1e-3f || std::abs(corners[0].y - corners[3].y) > 1e-3f) {
            quad = std::array<glm::vec2, 4>{toScreen(corners[1]), toScreen(corners[2]), toScreen(corners[3]),
                                            toScreen(corners[0])};
            // Graphics lay themselves out in the unrotated rectangle around the same centre.
            glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            // The measured edge lengths bring in the scale: a 200 x 50 rectangle whose edges
            // measure 400 and 100 gives 400 x 100. The lower bound avoids dividing by zero.
            glm::vec2 size =
                rect->Size() * glm::vec2(glm::length(corners[3] - corners[0]) / std::max(rect->Size().x, 1e-6f),
                                         glm::length(corners[1] - corners[0]) / std::max(rect->Size().y, 1e-6f));
            screenRect = {centre.x - size.x / 2, screenHeight - centre.y - size.y / 2, size.x, size.y};
        }
    }
    if (canvas.pixelPerfect && !quad) {
        // Edges are rounded, not the size, so rectangles sharing an edge still meet. With x 10.4
        // and width 20.4 the edges become 10 and 31, a width of 21. The far edges must be taken
        // before x and y are overwritten.
        float right = std::round(screenRect.x + screenRect.width);
        float bottom = std::round(screenRect.y + screenRect.height);
        screenRect.x = std::round(screenRect.x);
        screenRect.y = std::round(screenRect.y);
        screenRect.width = right - screenRect.x;
        screenRect.height = bottom - screenRect.y;
    }
    const ScreenRect* clip = clipRects_.empty() ? nullptr : &clipRects_.back();
    if (rect != nullptr) {
        object.ForEachComponent<Graphic>([&](Graphic& graphicRef) {
            Graphic* graphic = &graphicRef;
            if (!graphic->Enabled()) return;
            // Marks where this graphic's commands begin, both for undoing a failed Emit and for
            // turning only its own commands.
            std::size_t first = out.commands.size();
            if (alpha > 0.0f) {
                // One graphic that cannot be drawn (a font that fails, a picture too large for
                // the renderer) is reported once and left out; the rest of the canvas draws.
                try {
                    graphic->Emit(context, screenRect, alpha, out);
                } catch (const std::exception& error) {
                    // Removes whatever the graphic added before it threw, so no half-drawn graphic
                    // remains.
                    out.commands.resize(first);
                    if (context.problems) context.problems->push_back(object.Path() + ": " + error.what());
                }
            }
            if (quad) RotateCommands(out, first, screenRect, *quad);
            // This stands outside the alpha test, so an invisible graphic still gets a hit area.
            // One enabled group above that does not block ray casts is enough to leave it out.
            if (raycasts && graphic->raycastTarget) {
                if (quad) {
                    ScreenRect bounds = QuadBounds(*quad);
                    out.hitAreas.push_back({graphic, clip ? clip->Intersect(bounds) : bounds, quad});
                } else {
                    out.hitAreas.push_back({graphic, clip ? clip->Intersect(screenRect) : screenRect, std::nullopt});
                }
            }
        });
    }
    bool masks = false;
    if (rect != nullptr) {
        // Checked after the object's own graphics are emitted, so a mask clips the children and
        // not the object itself.
        if (auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) masks = true;
    }
    if (masks) {
        // clip points into clipRects_, so the intersection is copied out before the push. That
        // stack narrows hit areas, while the command carries the mask's own rectangle.
        ScreenRect inner = clip ? clip->Intersect(screenRect) : screenRect;
        clipRects_.push_back(inner);
        DrawCommand push;
        push.kind = DrawCommand::Kind::PushClip;
        push.rect = screenRect;
        push.quad = quad;  // a turned mask clips to its turned rectangle
        out.commands.push_back(std::move(push));
    }
    // Children follow their parent and later siblings follow earlier ones, so the end of the list
    // is the front.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), canvas, alpha, raycasts, screenHeight, context, out, false);
    }
    // Pushes and pops must stay paired in both the stack and the list, or later siblings would be
    // clipped too.
    if (masks) {
        clipRects_.pop_back();
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        out.commands.push_back(std::move(pop));
    }
}

void UIRenderer::SaveScreenshot(const std::filesystem::path& file) {
    // A count above zero means recent calls were skipped and the frame may be out of date;
    // forcePaint_ gets Render past its skip test.
    if (!frame_ || framesUnpainted_ > 0) {
        forcePaint_ = true;
        Render();
    }
    // Render leaves the window as the target, so the frame is selected again for reading. Both
    // ways out put the window back.
    if (frame_) SDL_SetRenderTarget(device_.Renderer(), frame_->Handle());
    try {
        device_.SaveScreenshot(file);
    } catch (...) {
        SDL_SetRenderTarget(device_.Renderer(), nullptr);
        throw;
    }
    SDL_SetRenderTarget(device_.Renderer(), nullptr);
}

std::vector<RaycastHit> UIRenderer::RaycastAll(glm::vec2 screenPoint) {
    BuildDrawLists();
    std::vector<RaycastHit> hits;
    auto canvases = Canvas::SortedForDrawing();
    // Canvases and their areas are both walked from the end, giving hits from front to back.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const auto& areas = (*it)->CachedDrawList().hitAreas;
        for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
            if (area->Contains(screenPoint)) hits.push_back({area->graphic, *it});
        }
    }
    return hits;
}

RaycastHit UIRenderer::RaycastTop(glm::vec2 screenPoint) {
    BuildDrawLists();
    // Uses its own kept list, so a ray cast leaves the painting order in sorted_ untouched.
    SortInto(raycastOrder_);
    for (auto it = raycastOrder_.rbegin(); it != raycastOrder_.rend(); ++it) {
        const auto& areas = (*it)->CachedDrawList().hitAreas;
        for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
            if (area->Contains(screenPoint)) return {area->graphic, *it};
        }
    }
    return {};
}

void UIRenderer::Report(const std::vector<std::string>& found) {
    for (const std::string& problem : found) {
        // A failing graphic fails again at each rebuild; insert succeeds only for a message not
        // seen before, so each is logged once.
        if (reported_.insert(problem).second) {
            problems_.push_back(problem);
            Foundation::Log::Warning(problem);
        }
    }
}

}  // namespace Platform
