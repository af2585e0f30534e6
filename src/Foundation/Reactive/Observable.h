#pragma once

#include <algorithm>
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
// go first. A callback may subscribe, unsubscribe or destroy the stream itself while an event
// is sent: the list is walked in place, not copied, so that an event costs no allocation;
// subscribers added meanwhile hear the next event, and removed ones are only marked until the
// outermost emit ends.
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
        const std::size_t count = slots_.size();
        const EmitScope scope(*this);
        for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
            const std::shared_ptr<Slot> slot = slots_[i];  // a subscriber may grow the list while called
            if (slot->alive) {
                slot->callback(value);
            }
        }
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(slots_.begin(), slots_.end(), [](const std::shared_ptr<Slot>& s) { return s->alive; }));
    }

    void Clear() {
        for (auto& slot : slots_) {
            slot->alive = false;
        }
        if (emitting_ == 0) {
            slots_.clear();
        }
    }

private:
    class EmitScope {
    public:
        explicit EmitScope(SubscriberList& list) : list_(list) { ++list_.emitting_; }
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
        ~EmitScope() {
            if (--list_.emitting_ == 0) {
                std::erase_if(list_.slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
            }
        }

    private:
        SubscriberList& list_;
    };

    void Remove(Slot* slot) {
        slot->alive = false;
        if (emitting_ == 0) {
            std::erase_if(slots_, [slot](const std::shared_ptr<Slot>& s) { return s.get() == slot; });
        }
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int emitting_ = 0;
};

}  // namespace Detail

}  // namespace Foundation
