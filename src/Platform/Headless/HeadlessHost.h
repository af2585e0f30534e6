#pragma once

#include "Foundation/Clock/Clock.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/ResourceFolder.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// A test's handle on a headless engine, the same engine the game runs (Engine::CreateHeadless):
// a software-rendered picture, a fixed 60 Hz clock and input that tests script, either straight
// to the pointer dispatcher (PressAt, Click…) or as SDL events that the loop takes from its queue
// (PushEvent). Scenes come through the engine's scene manager: GetScene() is one made in code
// (with its own scope), LoadScene loads a scene file with its composition root as the game does.
// Everything a screen does can be driven and read from here:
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
    // The options' size is the picture's.
    explicit HeadlessHost(const EngineOptions& options);
    ~HeadlessHost();

    Engine& GetEngine() { return *engine_; }
    // The active scene: the one made for code at the start ("Headless"), or the one LoadScene
    // put in its place. Made anew when every scene was unloaded.
    Scene& GetScene();
    FrameLoop& Loop() { return engine_->Loop(); }
    Foundation::FixedStepClock& Clock() { return *engine_->FixedClock(); }
    UIRenderer& Renderer() { return engine_->Renderer(); }
    PointerDispatcher& Pointers() { return engine_->Pointers(); }
    Keyboard& Keys() { return engine_->Keys(); }
    const ResourceFolder& Resources() const { return engine_->Templates().Folder(); }

    // Loads "Scenes/<name>" through the scene manager (its composition root binds into the
    // scene's own scope) and steps until it is loaded; Single replaces every loaded scene.
    // Throws std::runtime_error with the load's error.
    Scene& LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);

    // One frame of the loop (input, update, late update, drawing, end of frame), `frames`
    // times, the clock moving 1/60 s before each but the first.
    void Step(int frames = 1) { engine_->Step(frames); }
    std::uint64_t FrameCount() const { return engine_->Loop().Time().FrameCount(); }
    // Taken from the loop's queue at the start of the next frame, as the window's events are.
    void PushEvent(const SDL_Event& event) { engine_->ScriptedEvents()->PushNow(event); }

    // Objects by path from a root of a loaded scene ("Canvas/Panel/OK"), the scenes searched in
    // the order they were loaded; Get throws naming the path.
    GameObject* Find(std::string_view path) const;
    GameObject& Get(std::string_view path) const;
    // The text of the first Text on the object or below it; throws when there is none.
    std::string TextOf(std::string_view path) const;

    // Where the object's rectangle has its centre on screen (pixels, y down).
    glm::vec2 ScreenCenterOf(std::string_view path);

    // Pointer input, at a point or at an object's centre. The mouse is pointer -1.
    void PressAt(glm::vec2 position, int pointerId = -1) { Pointers().PointerDown(pointerId, position); }
    void MoveTo(glm::vec2 position, int pointerId = -1) { Pointers().PointerMove(pointerId, position); }
    void ReleaseAt(glm::vec2 position, int pointerId = -1) { Pointers().PointerUp(pointerId, position); }
    void ClickAt(glm::vec2 position, int pointerId = -1);
    void Click(std::string_view path, int pointerId = -1) { ClickAt(ScreenCenterOf(path), pointerId); }
    // Press, move in `steps` equal moves with a frame after each, release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8, int pointerId = -1);

    void KeyDown(int key) { Keys().SendKeyDown({key, false}); }
    void KeyUp(int key) { Keys().SendKeyUp({key, false}); }
    void KeyPress(int key) {
        KeyDown(key);
        KeyUp(key);
    }

    // The picture of the last frame.
    void SaveScreenshot(const std::filesystem::path& file) { Renderer().SaveScreenshot(file); }
    // RGBA of one pixel of the last frame, as 0xRRGGBBAA.
    std::uint32_t PixelAt(int x, int y) const;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace Platform
