/*
 * Pins down when subscribers are called: at once with an observable value's current state, and per
 * event for a stream. The harder cases change the subscriptions, or destroy the stream, from
 * inside a callback. Handles are kept in locals throughout, because dropping one ends its
 * subscription.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/ObservableValue.h"

using Foundation::CompositeSubscription;
using Foundation::EventStream;
using Foundation::ObservableValue;
using Foundation::Subscription;

TEST(ObservableValue, TellsNewSubscriberAtOnceThenOnlyChanges) {
    ObservableValue<int> value(3);
    std::vector<int> seen;
    auto subscription = value.Subscribe([&](const int& v) { seen.push_back(v); });
    // Setting an equal value is silent: 3 comes from subscribing, and the repeated 3 and 4 add
    // nothing.
    value.SetValue(3);
    value.SetValue(4);
    value.SetValue(4);
    value.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
}

TEST(EventStream, DisposedOrDroppedSubscriptionsHearNothing) {
    EventStream<std::string> stream;
    std::vector<std::string> seen;
    {
        // This handle dies at the closing brace, so "b" reaches only the later subscriber.
        auto scoped = stream.Subscribe([&](const std::string& s) { seen.push_back("scoped " + s); });
        stream.OnNext("a");
    }
    auto kept = stream.Subscribe([&](const std::string& s) { seen.push_back("kept " + s); });
    stream.OnNext("b");
    kept.Dispose();
    stream.OnNext("c");
    EXPECT_EQ(seen, (std::vector<std::string>{"scoped a", "kept b"}));
    EXPECT_EQ(stream.SubscriberCount(), 0U);
}

TEST(EventStream, CallbackMayUnsubscribeOthersOrDestroyTheStreamWhileEmitting) {
    auto stream = std::make_unique<EventStream<>>();
    int secondCalls = 0;
    // Declared empty beforehand so that the first callback can refer to it; the real subscription
    // is moved in below.
    Subscription second;
    auto first = stream->Subscribe([&](const Foundation::Unit&) { second.Dispose(); });
    second = stream->Subscribe([&](const Foundation::Unit&) { ++secondCalls; });
    stream->OnNext();
    // The first subscriber disposed the second during this very event, before its turn came.
    EXPECT_EQ(secondCalls, 0);

    // The stream is destroyed inside its own OnNext, which must still return normally. The first
    // callback runs again here too, disposing a handle that is already disposed.
    auto destroyer = stream->Subscribe([&](const Foundation::Unit&) { stream.reset(); });
    stream->OnNext();
    EXPECT_EQ(stream, nullptr);
    // The handles outlive the stream; disposing them now must be harmless.
    first.Dispose();
    destroyer.Dispose();
}

TEST(EventStream, SubscriberAddedWhileEmittingHearsTheNextEvent) {
    EventStream<int> stream;
    std::vector<std::string> seen;
    Subscription added;
    Subscription inner;
    auto first = stream.Subscribe([&](const int& v) {
        seen.push_back("first " + std::to_string(v));
        if (v == 1) {
            // The new subscriber misses event 1, which was already being sent, but hears the
            // nested 2.
            added = stream.Subscribe([&](const int& w) { seen.push_back("added " + std::to_string(w)); });
            // An event sent from a callback reaches everyone, the one added a moment ago too.
            stream.OnNext(2);
            inner.Dispose();
        }
    });
    inner = stream.Subscribe([&](const int& v) { seen.push_back("inner " + std::to_string(v)); });
    stream.OnNext(1);
    stream.OnNext(3);
    // Event 2 runs to its end inside the handling of 1. Only then is inner disposed, so it has
    // heard 2 but never gets 1, and 3 finds just first and added.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "inner 2", "added 2", "first 3", "added 3"}));
    EXPECT_EQ(stream.SubscriberCount(), 2U);
}

TEST(CompositeSubscription, DisposesEverythingItOwns) {
    EventStream<int> stream;
    int calls = 0;
    CompositeSubscription bag;
    bag += stream.Subscribe([&](const int&) { ++calls; });
    bag += stream.Subscribe([&](const int&) { ++calls; });
    stream.OnNext(1);
    bag.Dispose();
    stream.OnNext(2);
    // Both counted event 1; after the bag is disposed, event 2 reaches neither.
    EXPECT_EQ(calls, 2);
}
