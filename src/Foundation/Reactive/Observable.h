#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Foundation/Reactive/Subscription.h"

namespace Foundation {

// The payload of a stream whose events carry nothing.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

// What a caller may do with a stream it does not own: listen.
template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    [[nodiscard]] virtual Subscription Subscribe(std::function<void(const T&)> onNext) = 0;
};

namespace Detail {

// The subscriber list shared by a stream and the handles of its subscriptions, so either may
// go first. Emitting walks a snapshot: a callback may subscribe, unsubscribe or destroy the
// stream itself safely.
template <class T>
class SubscriberList : public std::enable_shared_from_this<SubscriberList<T>> {
public:
    struct Slot {
        std::function<void(const T&)> callback;
        bool alive = true;
    };

    Subscription Add(std::function<void(const T&)> callback) {
        auto slot = std::make_shared<Slot>(Slot{std::move(callback)});
        slots_.push_back(slot);
        std::weak_ptr<SubscriberList> weakList = this->shared_from_this();
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakList, weakSlot] {
            auto list = weakList.lock();
            auto s = weakSlot.lock();
            if (list && s) {
                list->Remove(s.get());
            }
        });
    }

    void Emit(const T& value) {
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->alive) {
                slot->callback(value);
            }
        }
    }

    std::size_t Count() const { return slots_.size(); }

    void Clear() {
        for (auto& slot : slots_) {
            slot->alive = false;
        }
        slots_.clear();
    }

private:
    void Remove(Slot* slot) {
        slot->alive = false;
        std::erase_if(slots_, [slot](const std::shared_ptr<Slot>& s) { return s.get() == slot; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace Detail

}  // namespace Foundation
