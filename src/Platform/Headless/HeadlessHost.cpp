#include "Platform/Headless/HeadlessHost.h"

#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"

#include <SDL.h>

#include <cstddef>
#include <stdexcept>

namespace Platform {

HeadlessHost::HeadlessHost(PixelSize size, std::filesystem::path resources)
    : resources_(std::move(resources)),
      device_(RenderDevice::CreateHeadless(size)),
      renderer_(std::make_unique<UIRenderer>(*device_, resources_)),
      pointers_(*renderer_),
      input_(pointers_, keyboard_, *device_),
      events_(clock_),
      loop_(clock_, events_),
      scene_(std::make_unique<Scene>("Headless")),
      pump_(std::make_unique<ScenePump>(loop_, *scene_)) {
    loop_.SetRenderer(renderer_.get());
    loop_.SetInputDispatcher(&input_);
    loop_.AddParticipant(*pump_);
}

HeadlessHost::~HeadlessHost() {
    loop_.RemoveParticipant(*pump_);
    // Objects first: their callbacks may still reach the renderer's caches.
    scene_.reset();
    renderer_.reset();
}

GameObject* HeadlessHost::Find(std::string_view path) const {
    return scene_->Find(path);
}

GameObject& HeadlessHost::Get(std::string_view path) const {
    GameObject* object = Find(path);
    if (object == nullptr) throw std::runtime_error("no object at " + std::string(path));
    return *object;
}

std::string HeadlessHost::TextOf(std::string_view path) const {
    GameObject& object = Get(path);
    Text* text = object.GetComponent<Text>();
    if (text == nullptr) text = object.GetComponentInChildren<Text>(true);
    if (text == nullptr) throw std::runtime_error("no text at " + std::string(path));
    return text->GetText();
}

glm::vec2 HeadlessHost::ScreenCenterOf(std::string_view path) {
    GameObject& object = Get(path);
    RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) throw std::runtime_error(std::string(path) + " is not a UI object");
    // Lay canvases out first, so an object added since the last frame is where it will be drawn.
    renderer_->RaycastAll({-1, -1});
    Rect world = rect->WorldRect();
    glm::vec2 centre = world.Center();
    return {centre.x, renderer_->ScreenSize().y - centre.y};
}

void HeadlessHost::ClickAt(glm::vec2 position, int pointerId) {
    pointers_.PointerDown(pointerId, position);
    pointers_.PointerUp(pointerId, position);
}

void HeadlessHost::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    pointers_.PointerDown(pointerId, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        pointers_.PointerMove(pointerId, from + (to - from) * t);
        Step();
    }
    pointers_.PointerUp(pointerId, to);
}

std::uint32_t HeadlessHost::PixelAt(int x, int y) const {
    SDL_Surface* surface = device_->ReadPixels();
    bool inside = x >= 0 && y >= 0 && x < surface->w && y < surface->h;
    std::uint32_t value = 0;
    if (inside) {
        auto* p = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                  static_cast<std::ptrdiff_t>(x) * 4;
        value = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    SDL_FreeSurface(surface);
    if (!inside) throw std::out_of_range("pixel outside the picture");
    return value;
}

}  // namespace Platform
