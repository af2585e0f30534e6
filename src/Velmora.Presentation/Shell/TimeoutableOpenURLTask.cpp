/*
 * Runs one URL request as a component on its own root object, raced against a timer that opens the
 * fallback. OpenURL makes the object and does nothing while currentTask is set; Execute starts the
 * timers and calls open; OnDestroy drops the subscriptions and frees the slot for the next
 * request.
 */
#include "Velmora.Presentation/Shell/TimeoutableOpenURLTask.h"

#include <stdexcept>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Timing/FrameScheduler.h"

namespace Velmora::Presentation {

void TimeoutableOpenURLTask::OpenURL(const UrlTaskEnvironment& environment, const std::string& url,
                                     const std::string& fallbackUrl) {
    if (currentTask != nullptr) return;
    Platform::Scene* scene = environment.scene ? environment.scene() : nullptr;
    if (scene == nullptr) throw std::logic_error("OpenURL: no scene for the task");
    auto& task = scene->CreateRoot("OpenURLTask").AddComponent<TimeoutableOpenURLTask>();
    currentTask = &task;
    task.Execute(environment, url, fallbackUrl);
}

void TimeoutableOpenURLTask::Execute(const UrlTaskEnvironment& environment, const std::string& url,
                                     const std::string& fallbackUrl) {
    if (executed_) return;
    executed_ = true;
    auto open = environment.open;
    // Scheduled before open(url) runs, so a pause reported during that call already has a fallback
    // to cancel. The callback takes a copy of open because the environment reference need not
    // outlive Execute.
    disposable = environment.scheduler->After(FallbackSeconds, [open, fallbackUrl] { open(fallbackUrl); });
    life_ = environment.scheduler->After(LifeSeconds, [this] { Owner().Destroy(); });
    if (environment.applicationPause != nullptr) {
        pause_ = environment.applicationPause->Subscribe([this](const bool& paused) {
            if (paused) disposable.Dispose();
        });
    }
    if (open(url)) disposable.Dispose();
}

void TimeoutableOpenURLTask::OnDestroy() {
    disposable.Dispose();
    life_.Dispose();
    pause_.Dispose();
    if (currentTask == this) currentTask = nullptr;
}

}  // namespace Velmora::Presentation
