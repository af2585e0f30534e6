/*
 * Keeps a list of timers and, on each update of the frame loop, runs those that have come due.
 * After, Every and AfterFrames differ in the due time, due frame and repetition they give an
 * entry, which fires once both time and frame are reached. Add stores the entry and returns the
 * subscription that cancels it. Tick first collects the due callbacks and compacts the list, and
 * only then runs them.
 */
#include "Platform/Timing/FrameScheduler.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Guarded.h"
#include "Foundation/Log/Log.h"

namespace Platform {

FrameScheduler::FrameScheduler(FrameLoop& loop) : loop_(loop) {
    tick_ = loop_.EveryUpdate().Subscribe([this](const Foundation::Unit&) { Tick(); });
}

// Cancelling only clears a shared flag; Tick drops the entry on its next pass, and until then
// PendingCount still includes it. The flag is held weakly, so cancelling after the entry is gone
// does nothing.
Foundation::Subscription FrameScheduler::Add(Entry entry, std::function<void()> callback) {
    entry.callback = std::make_shared<std::function<void()>>(std::move(callback));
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
    return Add(std::move(entry), std::move(callback));
}

Foundation::Subscription FrameScheduler::Every(double seconds, std::function<void()> callback) {
    Entry entry;
    entry.interval = std::max(seconds, 0.0);
    entry.repeat = true;
    entry.dueTime = loop_.Time().RealtimeSinceStartup() + entry.interval;
    entry.dueFrame = loop_.Time().FrameCount() + 1;
    return Add(std::move(entry), std::move(callback));
}

Foundation::Subscription FrameScheduler::AfterFrames(int frames, std::function<void()> callback) {
    Entry entry;
    // A due time of zero leaves the decision to the frame count alone; zero or negative `frames`
    // count as 1.
    entry.dueTime = 0.0;
    entry.dueFrame = loop_.Time().FrameCount() + static_cast<std::uint64_t>(std::max(frames, 1));
    return Add(std::move(entry), std::move(callback));
}

void FrameScheduler::Tick() {
    const double now = loop_.Time().RealtimeSinceStartup();
    const std::uint64_t frame = loop_.Time().FrameCount();
    // Due entries are taken out before any callback runs: callbacks may schedule or cancel.
    // The list is borrowed, so that a frame inside a callback's frame gets its own.
    std::vector<Due> due = std::move(spareDue_);
    due.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!*entry.alive) {
            continue;
        }
        const bool isDue = entry.dueFrame <= frame && entry.dueTime <= now;
        if (isDue) {
            due.push_back({entry.callback, entry.alive});
        }
        if (isDue && !entry.repeat) {
            continue;
        }
        if (isDue) {
            // A long frame fires a repeating timer once, not once per missed period.
            const double missed = entry.interval > 0.0 ? std::floor((now - entry.dueTime) / entry.interval) : 0.0;
            // With an interval of 1, a due time of 10 and now at 12.5, two periods were missed and
            // the next due time is 13, so the timer keeps its beat.
            entry.dueTime += entry.interval * (missed + 1.0);
            entry.dueFrame = frame + 1;
        }
        // Skips moving an entry onto itself, which could empty its pointers.
        if (kept != i) {
            entries_[kept] = std::move(entry);
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    const std::weak_ptr<char> lifetime = lifetime_;
    for (const Due& entry : due) {
        // Checked again, since a callback earlier in this loop may have cancelled this one.
        if (*entry.alive) {
            Foundation::Guarded(*entry.callback);
        }
    }
    due.clear();
    if (!lifetime.expired()) {
        spareDue_ = std::move(due);
    }
}

}  // namespace Platform
