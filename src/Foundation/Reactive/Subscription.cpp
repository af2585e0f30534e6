/*
 * Runs a subscription's release callback at most once, however often its handle is moved or
 * disposed, and releases a group from newest to oldest.
 */
#include "Foundation/Reactive/Subscription.h"

namespace Foundation {

Subscription::Subscription(Subscription&& other) noexcept : dispose_(std::move(other.dispose_)) {
    other.dispose_ = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        dispose_ = std::move(other.dispose_);
        other.dispose_ = nullptr;
    }
    return *this;
}

void Subscription::Dispose() {
    if (dispose_) {
        // The member is emptied before the call, so a callback that disposes this handle again
        // finds nothing to run.
        auto dispose = std::move(dispose_);
        dispose_ = nullptr;
        dispose();
    }
}

void CompositeSubscription::Dispose() {
    auto items = std::move(items_);
    items_.clear();
    while (!items.empty()) {
        items.back().Dispose();
        items.pop_back();
    }
}

}  // namespace Foundation
