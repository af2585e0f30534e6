#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Clock/Clock.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/EventSource.h"
#include "Platform/Core/FrameLoop.h"
#include "Platform/Inject/Container.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/AppPaths.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/Timing/FrameScheduler.h"

namespace Platform {

struct EngineOptions {
    std::filesystem::path resources = ResourceFolder::DefaultRoot();
    std::filesystem::path dataDirectory = DefaultDataDirectory();
    // URL schemes of the game's own that OpenUrl passes on besides http and https.
    std::vector<std::string> urlSchemes;
};

// The engine's pieces wired together in the order they depend on each other. The application
// scope holds the engine's services (FrameLoop, FrameScheduler, SceneManager, TemplateLoader,
// Resources, LocalizationTable, Application) so composition roots resolve them like anything
// else; scenes unload before the services they use go away.
class Engine {
public:
    // A window's engine: real time and SDL's event queue (SDL's video must be started).
    static std::unique_ptr<Engine> CreateWindowed(const EngineOptions& options = {});
    // A headless engine: a fixed-step clock and scripted events; drive it with Loop().Step(n).
    static std::unique_ptr<Engine> CreateHeadless(const EngineOptions& options = {});

    Engine(const EngineOptions& options, std::unique_ptr<Foundation::IClock> clock,
           std::unique_ptr<IEventSource> events);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    FrameLoop& Loop() { return loop_; }
    Foundation::IClock& Clock() { return *clock_; }
    // The scripted source of a headless engine, else null.
    ScriptedEventSource* ScriptedEvents() { return dynamic_cast<ScriptedEventSource*>(events_.get()); }
    Foundation::FixedStepClock* FixedClock() { return dynamic_cast<Foundation::FixedStepClock*>(clock_.get()); }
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
