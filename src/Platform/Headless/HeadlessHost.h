#pragma once

#include "Foundation/Clock/Clock.h"
#include "Platform/Core/EventSource.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Headless/ScenePump.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/PointerDispatcher.h"
#include "Platform/Input/SdlInput.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Services/ResourceFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The game's frame loop without a window: a software-rendered picture, a fixed 60 Hz clock
// and input that tests script, either straight to the pointer dispatcher (PressAt, Click…)
// or as SDL events that the loop takes from its queue (PushEvent). Everything a screen does can be driven and read from
// here:
//     HeadlessHost host({640, 360});
//     host.GetScene().AddRoot(std::move(view));
//     host.Step();
//     host.Click("Canvas/Panel/OK");
//     host.Step();
//     EXPECT_EQ(host.TextOf("Canvas/Panel/Status"), "Pressed");
class HeadlessHost {
public:
    explicit HeadlessHost(PixelSize size = {1280, 720},
                          std::filesystem::path resources = ResourceFolder::DefaultRoot());
    ~HeadlessHost();

    Scene& GetScene() { return *scene_; }
    FrameLoop& Loop() { return loop_; }
    Foundation::FixedStepClock& Clock() { return clock_; }
    UIRenderer& Renderer() { return *renderer_; }
    PointerDispatcher& Pointers() { return pointers_; }
    Keyboard& Keys() { return keyboard_; }
    const ResourceFolder& Resources() const { return resources_; }

    // One frame of the loop (input, update, late update, drawing, end of frame), `frames`
    // times, the clock moving 1/60 s before each but the first.
    void Step(int frames = 1) { loop_.Step(frames); }
    std::uint64_t FrameCount() const { return loop_.Time().FrameCount(); }
    // Taken from the loop's queue at the start of the next frame, as the window's events are.
    void PushEvent(const SDL_Event& event) { events_.PushNow(event); }

    // Objects by path from a root of the scene ("Canvas/Panel/OK"); Get throws naming the path.
    GameObject* Find(std::string_view path) const;
    GameObject& Get(std::string_view path) const;
    // The text of the first Text on the object or below it; throws when there is none.
    std::string TextOf(std::string_view path) const;

    // Where the object's rectangle has its centre on screen (pixels, y down).
    glm::vec2 ScreenCenterOf(std::string_view path);

    // Pointer input, at a point or at an object's centre. The mouse is pointer -1.
    void PressAt(glm::vec2 position, int pointerId = -1) { pointers_.PointerDown(pointerId, position); }
    void MoveTo(glm::vec2 position, int pointerId = -1) { pointers_.PointerMove(pointerId, position); }
    void ReleaseAt(glm::vec2 position, int pointerId = -1) { pointers_.PointerUp(pointerId, position); }
    void ClickAt(glm::vec2 position, int pointerId = -1);
    void Click(std::string_view path, int pointerId = -1) { ClickAt(ScreenCenterOf(path), pointerId); }
    // Press, move in `steps` equal moves with a frame after each, release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8, int pointerId = -1);

    void KeyDown(int key) { keyboard_.SendKeyDown({key, false}); }
    void KeyUp(int key) { keyboard_.SendKeyUp({key, false}); }
    void KeyPress(int key) {
        KeyDown(key);
        KeyUp(key);
    }

    // The picture of the last frame.
    void SaveScreenshot(const std::filesystem::path& file) { renderer_->SaveScreenshot(file); }
    // RGBA of one pixel of the last frame, as 0xRRGGBBAA.
    std::uint32_t PixelAt(int x, int y) const;

private:
    ResourceFolder resources_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<UIRenderer> renderer_;
    PointerDispatcher pointers_;
    Keyboard keyboard_;
    SdlInput input_;
    Foundation::FixedStepClock clock_;
    ScriptedEventSource events_;
    FrameLoop loop_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ScenePump> pump_;
};

}  // namespace Platform
