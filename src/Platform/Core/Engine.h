#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Clock/Clock.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Display.h"
#include "Platform/Core/EventSource.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Inject/Container.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Render3D/SceneRenderer3D.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Timing/FrameScheduler.h"

namespace Platform {

struct EngineOptions {
    std::filesystem::path resources = ResourceFolder::DefaultRoot();
    // Empty: the default data directory ($XDG_DATA_HOME/velmora), found when first asked for.
    std::filesystem::path dataDirectory;
    // URL schemes of the game's own that OpenUrl passes on besides http and https.
    std::vector<std::string> urlSchemes;
    // The window's (or the headless picture's) size in pixels.
    PixelSize size{1280, 720};
    bool fullScreen = false;
    std::string title = "Velmora";
    // A window presents in step with the display's refresh; a headless picture never waits.
    bool vsync = true;
};

// The game's engine, the same for a window and for headless runs: a display (device, UI
// renderer, pointer and key input), a clock and an event source, and the engine's services
// wired together in the order they depend on each other. A window's engine reads real time and
// SDL's queue; a headless one a fixed-step clock and scripted events, nothing else differs.
// The application scope holds the engine's services (FrameLoop, FrameScheduler, SceneManager,
// TemplateLoader, Resources, LocalizationTable, Application) and the display's input and
// renderer (UIRenderer, PointerDispatcher, Keyboard), so composition roots resolve them like
// anything else; scenes unload before the services they use go away, and the display goes last.
class Engine {
public:
    // A window's engine: real time and SDL's event queue.
    static std::unique_ptr<Engine> CreateWindowed(const EngineOptions& options = {});
    // A headless engine: a picture in memory, a fixed-step clock and scripted events.
    static std::unique_ptr<Engine> CreateHeadless(const EngineOptions& options = {});

    Engine(const EngineOptions& options, std::unique_ptr<Display> display, std::unique_ptr<Foundation::IClock> clock,
           std::unique_ptr<IEventSource> events);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // `frames` whole frames. Headless, the fixed clock moves one frame period before each but
    // the first; with a real clock the input that arrives until the next frame is due is
    // dispatched as it comes (FrameLoop::Step).
    void Step(int frames = 1) { loop_.Step(frames); }
    // Frames at the target rate until Quit() or the window closes.
    void Run() { loop_.Run(); }

    FrameLoop& Loop() { return loop_; }
    Foundation::IClock& Clock() { return *clock_; }
    // The scripted source of a headless engine, else null.
    ScriptedEventSource* ScriptedEvents() { return dynamic_cast<ScriptedEventSource*>(events_.get()); }
    Foundation::FixedStepClock* FixedClock() { return dynamic_cast<Foundation::FixedStepClock*>(clock_.get()); }

    Display& GetDisplay() { return *display_; }
    RenderDevice& Device() { return display_->Device(); }
    UIRenderer& Renderer() { return display_->Renderer(); }
    // Draws the 3D scene beneath the UI, in the same picture.
    SceneRenderer3D& Scene3D() { return *scene3D_; }
    PointerDispatcher& Pointers() { return display_->Pointers(); }
    Keyboard& Keys() { return display_->Keys(); }
    FocusNavigator& Focus() { return display_->Focus(); }
    bool IsHeadless() const { return display_->IsHeadless(); }

    Container& ApplicationScope() { return applicationScope_; }
    TemplateLoader& Templates() { return templates_; }
    FrameScheduler& Scheduler() { return scheduler_; }
    Resources& GetResources() { return resources_; }
    LocalizationTable& Localization() { return localization_; }
    Platform::Application& App() { return application_; }
    SceneManager& Scenes() { return scenes_; }

private:
    // Ticks the application scope's objects once a frame, after the scenes' behaviours.
    class ApplicationTicker final : public IFrameParticipant {
    public:
        explicit ApplicationTicker(Container& scope) : scope_(scope) {}
        void Update() override { scope_.Tick(); }

    private:
        Container& scope_;
    };

    std::unique_ptr<Display> display_;  // first: the scenes' texts and pictures live on its renderer
    std::unique_ptr<SceneRenderer3D> scene3D_;
    std::unique_ptr<Foundation::IClock> clock_;
    std::unique_ptr<IEventSource> events_;
    FrameLoop loop_;
    TemplateLoader templates_;
    Container applicationScope_;
    FrameScheduler scheduler_;
    Resources resources_;
    LocalizationTable localization_;
    Platform::Application application_;
    ApplicationTicker ticker_;
    SceneManager scenes_;  // last: its scenes go first
};

}  // namespace Platform
