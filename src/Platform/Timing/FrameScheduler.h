#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Foundation/Reactive/Subscription.h"
#include "Platform/Core/FrameLoop.h"

namespace Platform {

// Timers on the frame loop's clock. Callbacks run during the update phase of a frame, after
// the behaviours, never during the frame that scheduled them. Each returns the subscription
// that cancels it: keep it in the owner's Subscriptions() (a component's, a scene's) so the
// callback dies with the owner.
class FrameScheduler {
public:
    explicit FrameScheduler(FrameLoop& loop);
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // On the first frame at least `seconds` after now (frame start times).
    [[nodiscard]] Foundation::Subscription After(double seconds, std::function<void()> callback);
    // Every `seconds`, measured from now, at most once a frame.
    [[nodiscard]] Foundation::Subscription Every(double seconds, std::function<void()> callback);
    [[nodiscard]] Foundation::Subscription NextFrame(std::function<void()> callback) {
        return AfterFrames(1, std::move(callback));
    }
    // `frames` frames from now: 1 is the next frame.
    [[nodiscard]] Foundation::Subscription AfterFrames(int frames, std::function<void()> callback);
    // Every frame's update and late update, for per-frame work.
    Foundation::IObservable<Foundation::Unit>& EveryFrame() { return loop_.EveryUpdate(); }
    Foundation::IObservable<Foundation::Unit>& EveryLateFrame() { return loop_.EveryLateUpdate(); }

    std::size_t PendingCount() const { return entries_.size(); }

private:
    struct Entry {
        double dueTime = 0.0;
        std::uint64_t dueFrame = 0;
        double interval = 0.0;
        bool repeat = false;
        // Shared with the frame's list of due callbacks, so that taking a repeating timer's
        // callback for a frame copies no function.
        std::shared_ptr<std::function<void()>> callback;
        std::shared_ptr<bool> alive;
    };
    struct Due {
        std::shared_ptr<std::function<void()>> callback;
        std::shared_ptr<bool> alive;
    };

    Foundation::Subscription Add(Entry entry, std::function<void()> callback);
    void Tick();

    FrameLoop& loop_;
    std::vector<Entry> entries_;
    std::vector<Due> spareDue_;  // the memory of the last frame's due list, reused
    // Expires with the scheduler: a callback may destroy it (the engine going away).
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
    Foundation::Subscription tick_;  // last: goes first
};

}  // namespace Platform
