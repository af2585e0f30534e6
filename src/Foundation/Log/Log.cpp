/*
 * Sends each log line two ways: to spdlog at once, on the thread that wrote it, and to the
 * listeners of one message stream, on the main thread only. The Debug, Warning, Error and
 * Exception calls meet in Write, which queues lines from other threads under a mutex. FlushPending
 * empties that queue and hands its lines to Emit. A flag marks an emit in progress and keeps a
 * listener's own lines from coming back to it.
 */
#include "Foundation/Log/Log.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "Foundation/Diagnostics/TypeName.h"

namespace Foundation {
namespace {

std::shared_ptr<spdlog::logger> EngineLogger() {
    static const auto logger = [] {
        auto existing = spdlog::get("velmora");
        if (existing) {
            return existing;
        }
        // spdlog throws when a second logger is registered under a name in use, which is why the
        // lookup comes first.
        auto created = spdlog::stderr_color_mt("velmora");
        created->set_level(spdlog::level::debug);
        created->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        return created;
    }();
    return logger;
}

EventStream<LogMessage>& Stream() {
    static EventStream<LogMessage> stream;
    return stream;
}

// Listeners live on the main thread; lines from other threads wait for it.
// Captured during static initialisation, which runs on the main thread.
std::thread::id MainThread() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
// Without this early call, the id would be that of whichever thread logged first.
const std::thread::id capturedAtStart = MainThread();
std::mutex pendingMutex;
std::vector<LogMessage> pending;

// A plain bool is enough: it is read and set only after a check that this is the main thread.
bool& Emitting() {
    static bool emitting = false;
    return emitting;
}

// The typeid of the reference gives the thrown class, not std::exception. An error without a
// nested cause leaves its type name alone in the trace, since rethrow_if_nested then does nothing.
void DescribeNested(const std::exception& error, std::string& trace) {
    trace += DemangledTypeName(typeid(error));
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        trace += fmt::format(" <- {}: {}\n", DemangledTypeName(typeid(inner)), inner.what());
    } catch (...) {
        trace += " <- unknown exception\n";
    }
}

// Atomic because Write reads both settings on whichever thread logs.
std::atomic<bool> echoToStandardError{true};
std::atomic<LogType> leastEchoed{LogType::Debug};

void Echo(const LogMessage& message) {
    const auto logger = EngineLogger();
    switch (message.type) {
        case LogType::Debug:
            logger->debug("{}", message.text);
            break;
        case LogType::Warning:
            logger->warn("{}", message.text);
            break;
        case LogType::Error:
            logger->error("{}", message.text);
            break;
        case LogType::Exception:
            logger->error("{} ({})", message.text, message.stackTrace);
            break;
    }
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Debug:
            return "Debug";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

void Log::SetEchoToStandardError(bool echo) {
    echoToStandardError = echo;
}

void Log::SetLeastEchoed(LogType type) {
    leastEchoed = type;
}

void Log::Write(LogMessage message) {
    // Relies on LogType being declared from least to most grave: with Warning as the least, Debug
    // is left out and Error passes.
    if (echoToStandardError && message.type >= leastEchoed.load()) {
        Echo(message);
    }
    if (std::this_thread::get_id() != MainThread()) {
        const std::lock_guard lock(pendingMutex);
        pending.push_back(std::move(message));
        return;
    }
    if (Emitting()) {
        return;
    }
    // Lines that waited are older than this one, so listeners get them first.
    FlushPending();
    Emit(message);
}

void Log::Emit(const LogMessage& message) {
    Emitting() = true;
    try {
        Stream().OnNext(message);
    } catch (const std::exception& error) {
        // A failing listener must not take the engine down with it; say so on spdlog only.
        EngineLogger()->error("log listener failed: {}", error.what());
    }
    Emitting() = false;
}

void Log::FlushPending() {
    if (std::this_thread::get_id() != MainThread() || Emitting()) {
        return;
    }
    std::vector<LogMessage> waiting;
    {
        const std::lock_guard lock(pendingMutex);
        // The swap keeps the lock short. Listeners run after it is released, so other threads can
        // go on queueing; what they add waits for the next flush.
        waiting.swap(pending);
    }
    for (const auto& message : waiting) {
        Emit(message);
    }
}

void Log::Debug(std::string_view text) {
    Write({LogType::Debug, std::string(text), {}});
}
void Log::Warning(std::string_view text) {
    Write({LogType::Warning, std::string(text), {}});
}
void Log::Error(std::string_view text) {
    Write({LogType::Error, std::string(text), {}});
}

void Log::Exception(const std::exception& error) {
    std::string trace;
    DescribeNested(error, trace);
    Write({LogType::Exception, error.what(), trace});
}

// A null pointer stands for the exception being handled; outside a handler there is none, and
// nothing is logged.
void Log::Exception(std::exception_ptr error) {
    if (!error) {
        error = std::current_exception();
    }
    if (!error) {
        return;
    }
    // An exception_ptr can't be inspected directly, so it is thrown again to learn its type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write({LogType::Exception, "unknown exception", "non-standard exception"});
    }
}

IObservable<LogMessage>& Log::MessageReceived() {
    return Stream();
}

}  // namespace Foundation
