#include "Platform/Timing/FrameScheduler.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"

namespace Platform {

FrameScheduler::FrameScheduler(FrameLoop& loop) : loop_(loop) {
    tick_ = loop_.EveryUpdate().Subscribe([this](const Foundation::Unit&) { Tick(); });
}

Foundation::Subscription FrameScheduler::Add(Entry entry) {
    auto alive = std::make_shared<bool>(true);
    entry.alive = alive;
    entries_.push_back(std::move(entry));
    std::weak_ptr<bool> weak = alive;
    return Foundation::Subscription([weak] {
        if (auto flag = weak.lock()) {
            *flag = false;
        }
    });
}

Foundation::Subscription FrameScheduler::After(double seconds, std::function<void()> callback) {
    Entry entry;
    entry.dueTime = loop_.Time().RealtimeSinceStartup() + seconds;
    entry.dueFrame = loop_.Time().FrameCount() + 1;
    entry.callback = std::move(callback);
    return Add(std::move(entry));
}

Foundation::Subscription FrameScheduler::Every(double seconds, std::function<void()> callback) {
    Entry entry;
    entry.interval = std::max(seconds, 0.0);
    entry.repeat = true;
    entry.dueTime = loop_.Time().RealtimeSinceStartup() + entry.interval;
    entry.dueFrame = loop_.Time().FrameCount() + 1;
    entry.callback = std::move(callback);
    return Add(std::move(entry));
}

Foundation::Subscription FrameScheduler::AfterFrames(int frames, std::function<void()> callback) {
    Entry entry;
    entry.dueTime = 0.0;
    entry.dueFrame = loop_.Time().FrameCount() + static_cast<std::uint64_t>(std::max(frames, 1));
    entry.callback = std::move(callback);
    return Add(std::move(entry));
}

void FrameScheduler::Tick() {
    const double now = loop_.Time().RealtimeSinceStartup();
    const std::uint64_t frame = loop_.Time().FrameCount();
    // Due entries are taken out before any callback runs: callbacks may schedule or cancel.
    std::vector<Entry> due;
    std::vector<Entry> kept;
    for (auto& entry : entries_) {
        if (!*entry.alive) {
            continue;
        }
        if (entry.dueFrame > frame || entry.dueTime > now) {
            kept.push_back(std::move(entry));
            continue;
        }
        due.push_back(entry);
        if (entry.repeat) {
            // A long frame fires a repeating timer once, not once per missed period.
            const double missed = entry.interval > 0.0 ? std::floor((now - entry.dueTime) / entry.interval) : 0.0;
            entry.dueTime += entry.interval * (missed + 1.0);
            entry.dueFrame = frame + 1;
            kept.push_back(std::move(entry));
        }
    }
    entries_ = std::move(kept);
    for (auto& entry : due) {
        if (!*entry.alive) {
            continue;
        }
        Foundation::Guarded(entry.callback);
    }
}

}  // namespace Platform
