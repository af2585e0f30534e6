/*
 * Wraps one headless engine in calls that suit tests: a failed lookup or load throws, and pointer
 * input goes straight to the dispatcher without waiting for a frame. Path lookups rest on Find,
 * which Get makes strict and TextOf and ScreenCenterOf build on. LoadScene and Drag step the loop
 * themselves; the other calls defined here leave frames to the caller.
 */
#include "Platform/Headless/HeadlessHost.h"

#include "Platform/Render/Text.h"
#include "Platform/Scene/RectTransform.h"

#include <cstddef>
#include <stdexcept>

namespace Platform {
namespace {

// Lets the size constructor delegate to the options one; the options not set here keep their
// defaults.
EngineOptions OptionsFor(PixelSize size, std::filesystem::path resources) {
    EngineOptions options;
    options.size = size;
    options.resources = std::move(resources);
    return options;
}

}  // namespace

HeadlessHost::HeadlessHost(PixelSize size, std::filesystem::path resources)
    : HeadlessHost(OptionsFor(size, std::move(resources))) {}

HeadlessHost::HeadlessHost(const EngineOptions& options) : engine_(Engine::CreateHeadless(options)) {
    engine_->Scenes().CreateScene("Headless");
}

HeadlessHost::~HeadlessHost() = default;

Scene& HeadlessHost::GetScene() {
    SceneManager& scenes = engine_->Scenes();
    if (Scene* active = scenes.ActiveScene()) return *active;
    return scenes.CreateScene("Headless");
}

Scene& HeadlessHost::LoadScene(std::string name, LoadSceneMode mode) {
    auto loading = engine_->Scenes().LoadSceneAsync(std::move(name), mode);
    while (!loading->IsDone() && !Loop().QuitRequested()) Step();
    // A quit also ends the stepping, possibly with no error set, so the scene itself is checked as
    // well.
    if (!loading->Error().empty()) throw std::runtime_error(loading->Error());
    // The name was moved into the load, so it is asked back from there.
    Scene* scene = engine_->Scenes().GetScene(loading->SceneName());
    if (scene == nullptr) throw std::runtime_error("scene \"" + loading->SceneName() + "\" did not load");
    return *scene;
}

// The first scene with a match wins; null means that no loaded scene has the path.
GameObject* HeadlessHost::Find(std::string_view path) const {
    for (Scene* scene : engine_->Scenes().LoadedScenes()) {
        if (GameObject* object = scene->Find(path)) return object;
    }
    return nullptr;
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
    Renderer().RaycastAll({-1, -1});
    Rect world = rect->WorldRect();
    glm::vec2 centre = world.Center();
    // World y runs up and screen y down: on a picture 360 high, a centre at y 100 is returned as
    // 260.
    return {centre.x, Renderer().ScreenSize().y - centre.y};
}

// No frame runs between press and release, nor after them.
void HeadlessHost::ClickAt(glm::vec2 position, int pointerId) {
    PressAt(position, pointerId);
    ReleaseAt(position, pointerId);
}

void HeadlessHost::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    PressAt(from, pointerId);
    Step();
    // Counting from 1 makes the last move land on the end point: 4 steps from 0 to 100 visit 25,
    // 50, 75 and 100. With 0 steps the pointer is released at the end point without moving there
    // first.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t, pointerId);
        Step();
    }
    ReleaseAt(to, pointerId);
}

std::uint32_t HeadlessHost::PixelAt(int x, int y) const {
    SDL_Surface* surface = engine_->Device().ReadPixels();
    // The result is kept rather than thrown at once, because the surface must be freed on both
    // paths.
    bool inside = x >= 0 && y >= 0 && x < surface->w && y < surface->h;
    std::uint32_t value = 0;
    if (inside) {
        // Rows are pitch bytes apart, which can be more than width times 4.
        auto* p = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                  static_cast<std::ptrdiff_t>(x) * 4;
        // Bytes 12, 34, 56, 78 (hex) give 0x12345678. Each is widened first, since shifting a high
        // byte by 24 as an int could reach the sign bit.
        value = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    SDL_FreeSurface(surface);
    if (!inside) throw std::out_of_range("pixel outside the picture");
    return value;
}

}  // namespace Platform
