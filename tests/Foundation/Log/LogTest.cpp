/*
 * Checks what log listeners receive: the text and type of each kind of line, the cause nested in
 * an exception, and the thread on which they are called. Each test keeps its subscription in a
 * local, so its listener goes when the test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/Log/Log.h"

namespace {

using namespace Foundation;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Flattens type and text into one string, so that a whole sequence can be compared in order.
std::string Describe(const LogMessage& m) {
    return std::string(LogTypeName(m.type)) + ": " + m.text;
}

TEST(Log, EveryKindOfLineReachesTheListeners) {
    std::vector<std::string> heard;
    auto listening = Log::MessageReceived().Subscribe([&](const LogMessage& m) { heard.push_back(Describe(m)); });
    Log::Debug("Language: {}", "Japanese");
    Log::Warning("careful");
    Log::Error("broken {}", 3);
    Log::Exception(std::runtime_error("boom"));
    try {
        throw std::logic_error("while handling");
    } catch (...) {
        // The exception is passed on as a pointer taken inside the handler, and its text must
        // still come out.
        Log::Exception(std::current_exception());
    }
    EXPECT_THAT(heard, ElementsAre("Debug: Language: Japanese", "Warning: careful", "Error: broken 3",
                                   "Exception: boom", "Exception: while handling"));
}

TEST(Log, ExceptionsCarryTheirTypeAndNestedCause) {
    LogMessage last;
    auto listening = Log::MessageReceived().Subscribe([&](const LogMessage& m) { last = m; });
    try {
        try {
            throw std::out_of_range("index 7");
        } catch (...) {
            // Must be thrown from inside the catch block, which is what attaches the out_of_range
            // as the cause. The outer text becomes the message, and the cause appears in the stack
            // trace.
            std::throw_with_nested(std::runtime_error("loading the chart failed"));
        }
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    EXPECT_EQ(last.text, "loading the chart failed");
    EXPECT_THAT(last.stackTrace, HasSubstr("std::out_of_range: index 7"));
    // An int has no what() to read, so a fixed text stands in.
    Log::Exception(std::make_exception_ptr(42));
    EXPECT_EQ(last.text, "unknown exception");
}

TEST(Log, AListenerThatLogsOrThrowsCannotLoop) {
    int calls = 0;
    auto echoing = Log::MessageReceived().Subscribe([&](const LogMessage&) {
        ++calls;
        Log::Error("the handler itself logged");
        throw std::runtime_error("and failed");
    });
    Log::Error("first");
    Log::Error("second");
    // Two lines logged, two calls: the handler's own Error does not come back to it, and its
    // exception does not escape Log::Error. The second call also shows that the listener stays
    // subscribed after throwing.
    EXPECT_EQ(calls, 2);
}

}  // namespace

namespace {

TEST(Log, LinesFromOtherThreadsReachListenersOnTheMainThread) {
    std::vector<std::string> heard;
    std::vector<bool> onMain;
    const auto main = std::this_thread::get_id();
    auto listening = Foundation::Log::MessageReceived().Subscribe([&](const Foundation::LogMessage& m) {
        heard.push_back(m.text);
        onMain.push_back(std::this_thread::get_id() == main);
    });
    std::thread([] { Foundation::Log::Error("from a worker"); }).join();
    // The join guarantees that the worker has already logged, so an empty list means the line is
    // waiting. FlushPending then delivers it on the thread that calls it.
    EXPECT_TRUE(heard.empty());
    Foundation::Log::FlushPending();
    EXPECT_THAT(heard, ElementsAre("from a worker"));
    EXPECT_THAT(onMain, ElementsAre(true));
}

}  // namespace
