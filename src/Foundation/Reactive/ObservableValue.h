#pragma once

#include "Foundation/Reactive/Observable.h"

namespace Foundation {

// A value that tells a new subscriber its current value at once, then every change.
// Setting an equal value tells no one.
template <class T>
class ObservableValue final : public IObservable<T> {
public:
    explicit ObservableValue(T initial = T{}) : value_(std::move(initial)) {}
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;
    ~ObservableValue() override { list_->Clear(); }

    const T& Value() const { return value_; }

    void SetValue(T value) {
        if (value == value_) {
            return;
        }
        value_ = std::move(value);
        auto keepAlive = list_;
        const T current = value_;  // a callback may set the value again
        keepAlive->Emit(current);
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext) override {
        auto subscription = list_->Add(onNext);
        onNext(value_);
        return subscription;
    }

    std::size_t SubscriberCount() const { return list_->Count(); }

private:
    T value_;
    std::shared_ptr<Detail::SubscriberList<T>> list_ = std::make_shared<Detail::SubscriberList<T>>();
};

}  // namespace Foundation
