#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Foundation/Reactive/Observable.h"
#include "Foundation/Reactive/Subscription.h"
#include "Platform/Scene/Component.h"

namespace Platform {
class FrameScheduler;
class Scene;
}  // namespace Platform

namespace Velmora::Presentation {

// What a URL task needs of the platform.
struct UrlTaskEnvironment {
    // Where the task object lives (the scene now active).
    std::function<Platform::Scene*()> scene;
    Platform::FrameScheduler* scheduler = nullptr;
    // True when a handler for the address was started (on a desktop that is the answer; a phone
    // answers by pausing the game as the other app comes up).
    std::function<bool(std::string_view)> open;
    Foundation::IObservable<bool>* applicationPause = nullptr;
};

// Opens an address and, when nothing answered within half a second, a fallback address. A task
// lives for one second as the object "OpenURLTask"; requests while one lives are dropped, so
// repeated taps open at most one of the two addresses.
class TimeoutableOpenURLTask : public Platform::Reflected<TimeoutableOpenURLTask, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "TimeoutableOpenURLTask";
    static constexpr double FallbackSeconds = 0.5;
    static constexpr double LifeSeconds = 1.0;

    static void OpenURL(const UrlTaskEnvironment& environment, const std::string& url, const std::string& fallbackUrl);
    // The task now alive, or null.
    static TimeoutableOpenURLTask* CurrentTask() { return currentTask; }

    void Execute(const UrlTaskEnvironment& environment, const std::string& url, const std::string& fallbackUrl);

protected:
    void OnDestroy() override;

private:
    static inline TimeoutableOpenURLTask* currentTask = nullptr;
    Foundation::Subscription disposable;  // the pending fallback
    Foundation::Subscription life_;
    Foundation::Subscription pause_;
    bool executed_ = false;
};

}  // namespace Velmora::Presentation
