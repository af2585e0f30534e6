#pragma once

#include <functional>
#include <vector>

namespace Foundation {

// A move-only handle to one subscription; the callback is removed when the handle is
// disposed or destroyed. Owners keep their subscriptions as their last-declared member so
// they go before anything their callbacks touch.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Dispose(); }

    void Dispose();
    bool IsActive() const { return static_cast<bool>(dispose_); }

private:
    std::function<void()> dispose_;
};

// Many subscriptions owned together (by a component, a presenter, a scene).
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;
    CompositeSubscription(CompositeSubscription&&) noexcept = default;
    CompositeSubscription& operator=(CompositeSubscription&&) noexcept = default;
    ~CompositeSubscription() { Dispose(); }

    void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
    CompositeSubscription& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    // Disposes in reverse order of adding, like members of a class.
    void Dispose();
    std::size_t Count() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace Foundation
