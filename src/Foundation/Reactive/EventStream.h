#pragma once

#include "Foundation/Reactive/Observable.h"

namespace Foundation {

// Tells each subscriber of every event sent after it subscribed.
template <class T = Unit>
class EventStream final : public IObservable<T> {
public:
    EventStream() = default;
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;
    ~EventStream() override { list_->Clear(); }

    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext) override {
        return list_->Add(std::move(onNext));
    }

    void OnNext(const T& value) {
        auto keepAlive = list_;  // a callback may destroy this stream
        keepAlive->Emit(value);
    }
    void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }

    std::size_t SubscriberCount() const { return list_->Count(); }

private:
    std::shared_ptr<Detail::SubscriberList<T>> list_ = std::make_shared<Detail::SubscriberList<T>>();
};

}  // namespace Foundation
