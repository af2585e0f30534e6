#pragma once

#include <memory>

#include "Foundation/Reactive/Subscription.h"

namespace Velmora::Presentation {

// One holder's share of the long-press sound. The sound stops when the last share handed out
// since it began is disposed (or destroyed).
class LongNoteEffectTaskDisposable {
public:
    LongNoteEffectTaskDisposable() = default;
    explicit LongNoteEffectTaskDisposable(std::shared_ptr<Foundation::Subscription> stop) : stop_(std::move(stop)) {}
    LongNoteEffectTaskDisposable(const LongNoteEffectTaskDisposable&) = delete;
    LongNoteEffectTaskDisposable& operator=(const LongNoteEffectTaskDisposable&) = delete;
    LongNoteEffectTaskDisposable(LongNoteEffectTaskDisposable&&) noexcept = default;
    LongNoteEffectTaskDisposable& operator=(LongNoteEffectTaskDisposable&&) noexcept = default;
    ~LongNoteEffectTaskDisposable() = default;

    void Dispose() { stop_.reset(); }
    bool IsDisposed() const { return stop_ == nullptr; }

private:
    std::shared_ptr<Foundation::Subscription> stop_;
};

}  // namespace Velmora::Presentation
