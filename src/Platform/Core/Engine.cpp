/*
 * Assembles an engine from a display, a clock and an event source, which are all that differ
 * between windowed and headless runs. The constructor connects the frame loop to the renderer, the
 * input, the scenes and the ticker, then lends the services to the application scope. The
 * destructor undoes the loop's connections while both sides still exist, and the members then go
 * in reverse order of declaration.
 */
#include "Platform/Core/Engine.h"

namespace Platform {
namespace {

// The application scope shares the engine's own objects without owning them.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    // The empty deleter leaves the object to the engine. The scope is destroyed after several
    // services it lends, such as application_ and resources_, so releasing these pointers must not
    // touch the objects. Nobody may use a copy once the engine is gone.
    return std::shared_ptr<T>(&object, [](T*) {});
}

}  // namespace

std::unique_ptr<Engine> Engine::CreateWindowed(const EngineOptions& options) {
    // The window first: it starts SDL's video, which the event queue needs.
    auto display = Display::CreateWindow(options.title, options.size, options.fullScreen, options.vsync,
                                         ResourceFolder(options.resources));
    return std::make_unique<Engine>(options, std::move(display), std::make_unique<Foundation::SteadyClock>(),
                                    std::make_unique<SdlEventSource>());
}

std::unique_ptr<Engine> Engine::CreateHeadless(const EngineOptions& options) {
    auto display = Display::CreateHeadless(options.size, ResourceFolder(options.resources));
    auto clock = std::make_unique<Foundation::FixedStepClock>();
    // The event source is given the clock object itself, so scripted events and frames share one
    // time. Moving the unique_ptr below does not move that object.
    auto events = std::make_unique<ScriptedEventSource>(*clock);
    return std::make_unique<Engine>(options, std::move(display), std::move(clock), std::move(events));
}

// Initialisers run in the header's order, whatever the order here: loop_ needs clock_ and events_,
// resources_ needs templates_ and scheduler_, and scenes_ comes last. They read display_, not the
// parameter, which has been moved from.
Engine::Engine(const EngineOptions& options, std::unique_ptr<Display> display,
               std::unique_ptr<Foundation::IClock> clock, std::unique_ptr<IEventSource> events)
    : display_(std::move(display)),
      scene3D_(std::make_unique<SceneRenderer3D>(display_->Renderer().Pictures())),
      clock_(std::move(clock)),
      events_(std::move(events)),
      loop_(*clock_, *events_),
      templates_(ResourceFolder(options.resources)),
      scheduler_(loop_),
      resources_(templates_, scheduler_),
      localization_(ResourceFolder(options.resources)),
      application_(loop_, options.dataDirectory, UrlOpener(options.urlSchemes)),
      ticker_(applicationScope_),
      scenes_(templates_, applicationScope_) {
    display_->Renderer().SetUnderlay(scene3D_.get());
    loop_.SetRenderer(&display_->Renderer());
    loop_.SetInputDispatcher(&display_->Input());
    // Scenes join before the ticker so that the application scope ticks after their behaviours.
    loop_.AddParticipant(scenes_);
    loop_.AddParticipant(ticker_);
    applicationScope_.BindInstance(Borrowed(loop_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(scheduler_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(templates_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(resources_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(localization_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(application_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(scenes_)).AsSelf();
    applicationScope_.BindInstance(Borrowed(display_->Renderer())).AsSelf();
    applicationScope_.BindInstance(Borrowed(display_->Pointers())).AsSelf();
    applicationScope_.BindInstance(Borrowed(display_->Keys())).AsSelf();
    applicationScope_.BindInstance(Borrowed(display_->Focus())).AsSelf();
}

// Runs before any member is destroyed. Without it loop_, which outlives scenes_ and ticker_, would
// still have them registered.
Engine::~Engine() {
    loop_.RemoveParticipant(ticker_);
    loop_.RemoveParticipant(scenes_);
    loop_.SetInputDispatcher(nullptr);
    loop_.SetRenderer(nullptr);
    // scene3D_ is destroyed before the display, whose renderer would otherwise be left pointing at
    // it.
    display_->Renderer().SetUnderlay(nullptr);
}

}  // namespace Platform
