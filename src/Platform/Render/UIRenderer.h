#pragma once

#include "Platform/Core/FrameLoop.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/PictureCache.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/TextCache.h"

#include <glm/vec2.hpp>

#include <set>
#include <string>
#include <vector>

namespace Platform {

class Graphic;
class GameObject;

// What is drawn beneath every canvas in the same picture (the 3D scene). While it has content
// the picture is composed again each frame: the canvases' kept draw lists are repainted over
// it, not rebuilt.
class IUnderlayRenderer {
public:
    virtual ~IUnderlayRenderer() = default;
    virtual bool HasContent() const = 0;
    virtual void Draw(SDL_Renderer* renderer, int width, int height) = 0;
};

// What is drawn above every canvas (the keyboard's focus ring). Prepare runs each frame once
// the canvases are laid out and says whether what it draws changed since it last painted.
class IOverlayRenderer {
public:
    virtual ~IOverlayRenderer() = default;
    virtual bool Prepare() = 0;
    virtual void Paint(Painter& painter) = 0;
};

struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    GameObject& Object() const;
};

// Draws every enabled canvas onto one device, bottom sorting order first, and answers which
// graphics lie under a screen point, top first. A canvas whose content did not change since
// the last frame keeps its draw list (no walk, no layout, no shaping), and a frame in which no
// canvas changed repaints nothing: the last composed picture is shown again (unless a 3D scene
// is drawn beneath, SetUnderlay: then the kept lists are painted over it each frame).
class UIRenderer final : public IFrameRenderer {
public:
    UIRenderer(RenderDevice& device, const ResourceFolder& resources);

    RenderDevice& Device() { return device_; }
    PictureCache& Pictures() { return pictures_; }
    TextCache& Texts() { return texts_; }
    FontLibrary& Fonts() { return fonts_; }

    glm::vec2 ScreenSize() const;

    // Lays out and (when needed) rebuilds each canvas, clears and paints. Presenting is the
    // caller's choice, so headless frames can be read back first.
    void Render() override;
    // Lays out the canvases and rebuilds the draw lists of those that changed, painting nothing
    // (Render does this first).
    void BuildDrawLists();
    void Present() override { device_.Present(); }
    // The last composed frame as a PNG (a window's own buffer is not readable after it was
    // shown). Throws std::runtime_error naming the file.
    void SaveScreenshot(const std::filesystem::path& file);

    // Ray-cast targets under the point, topmost first; a canvas group that does not block ray
    // casts lets its graphics be passed over.
    std::vector<RaycastHit> RaycastAll(glm::vec2 screenPoint);
    // The topmost of those (graphic null for none), found without allocating.
    RaycastHit RaycastTop(glm::vec2 screenPoint);

    // Problems met while drawing (a missing picture), each once, in the order found.
    const std::vector<std::string>& Problems() const { return problems_; }

    Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};

    // Not owned; null for none.
    void SetUnderlay(IUnderlayRenderer* underlay) { underlay_ = underlay; }
    void SetOverlay(IOverlayRenderer* overlay) { overlay_ = overlay; }

    int RebuildCount() const { return rebuilds_; }
    int PaintCount() const { return paints_; }
    // Paints only every `frames`-th frame (and whenever a screenshot is taken); the draw lists,
    // layout and texts are still built every frame. For headless runs that picture only now and
    // then (a scripted whole play): the picture is what costs, not the game. 1: every frame.
    void SetPaintEvery(int frames) { paintEvery_ = frames < 1 ? 1 : frames; }
    int LastDrawCalls() const { return painter_.DrawCalls(); }

private:
    void Build(Canvas& canvas, glm::vec2 screen);
    static void SortInto(std::vector<Canvas*>& out);
    void Visit(const GameObject& object, Canvas& canvas, float alpha, bool raycasts, float screenHeight,
               DrawContext& context, DrawList& out, bool isRoot);
    void Report(const std::vector<std::string>& found);

    RenderDevice& device_;
    FontLibrary fonts_;
    PictureCache pictures_;
    TextCache texts_;
    Painter painter_;
    std::vector<std::string> problems_;
    std::set<std::string> reported_;
    std::vector<const ScreenRect*> clipStack_;
    std::vector<ScreenRect> clipRects_;
    int rebuilds_ = 0;
    int paints_ = 0;
    int paintEvery_ = 1;
    int framesUnpainted_ = 0;
    bool forcePaint_ = false;
    // The composed frame; the clear colour is opaque, so copying it out is exact.
    std::shared_ptr<Texture> frame_;
    std::uint64_t paintedVersion_ = 0;
    Color paintedClear_;
    IUnderlayRenderer* underlay_ = nullptr;
    IOverlayRenderer* overlay_ = nullptr;
    std::vector<Canvas*> sorted_;
    std::vector<Canvas*> raycastOrder_;
    bool paintedUnderlay_ = false;
};

}  // namespace Platform
