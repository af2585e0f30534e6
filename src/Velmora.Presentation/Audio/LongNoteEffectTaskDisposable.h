#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"

namespace Velmora::Presentation {

// The shares handed out by one source, counted; the source tells it when it goes, so a share
// that outlives it ends quietly. Made once per source: handing out shares allocates nothing.
struct LongNoteHoldCount {
    int holders = 0;
    void* owner = nullptr;
    void (*lastReleased)(void* owner) = nullptr;
};

// One holder's share of the long-press sound. The sound stops when the last share handed out
// since it began is disposed (or destroyed).
class LongNoteEffectTaskDisposable {
public:
    LongNoteEffectTaskDisposable() = default;
    explicit LongNoteEffectTaskDisposable(std::shared_ptr<Foundation::Subscription> stop) : stop_(std::move(stop)) {}
    explicit LongNoteEffectTaskDisposable(std::shared_ptr<LongNoteHoldCount> count) : count_(std::move(count)) {
        if (count_) ++count_->holders;
    }
    LongNoteEffectTaskDisposable(const LongNoteEffectTaskDisposable&) = delete;
    LongNoteEffectTaskDisposable& operator=(const LongNoteEffectTaskDisposable&) = delete;
    LongNoteEffectTaskDisposable(LongNoteEffectTaskDisposable&&) noexcept = default;
    LongNoteEffectTaskDisposable& operator=(LongNoteEffectTaskDisposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            stop_ = std::move(other.stop_);
            count_ = std::move(other.count_);
        }
        return *this;
    }
    ~LongNoteEffectTaskDisposable() { Release(); }

    void Dispose() {
        stop_.reset();
        Release();
    }
    bool IsDisposed() const { return stop_ == nullptr && count_ == nullptr; }

private:
    void Release() {
        if (!count_) return;
        const std::shared_ptr<LongNoteHoldCount> count = std::move(count_);
        if (--count->holders == 0 && count->owner != nullptr) count->lastReleased(count->owner);
    }

    std::shared_ptr<Foundation::Subscription> stop_;
    std::shared_ptr<LongNoteHoldCount> count_;
};

}  // namespace Velmora::Presentation
