#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "Foundation/Reactive/EventStream.h"

namespace Foundation {

enum class LogType { Debug, Warning, Error, Exception };

std::string_view LogTypeName(LogType type);

struct LogMessage {
    LogType type = LogType::Debug;
    std::string text;
    // For exceptions: the exception's type and, when nested, the chain of causes.
    std::string stackTrace;
};

// The one log of the game and its programs: every line goes to standard error (through spdlog,
// which nothing else calls) and to MessageReceived(), which
// the game's error handler listens to. A line written by a listener while it handles a message
// still reaches spdlog but is not sent to the listeners again, so a handler that logs cannot
// loop. Listeners are called on the main thread only: a line from another thread reaches
// spdlog at once and the listeners at the next main-thread line or FlushPending (the frame
// loop calls it every frame).
class Log {
public:
    static void Debug(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& error);
    // The exception now being handled, or the one held by the pointer.
    static void Exception(std::exception_ptr error);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Debug(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    static IObservable<LogMessage>& MessageReceived();
    // Whether lines are also written to standard error (on by default; fuzzers and tests that
    // feed thousands of bad inputs turn it off). Listeners hear every line either way.
    static void SetEchoToStandardError(bool echo);
    // Echoes only messages of this type and graver (listeners still hear everything).
    static void SetLeastEchoed(LogType type);
    static void Write(LogMessage message);
    static void FlushPending();

private:
    static void Emit(const LogMessage& message);
};

}  // namespace Foundation
