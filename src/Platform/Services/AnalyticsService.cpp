/*
 * Turns events and user properties into single JSON lines and appends them to the log. Both
 * writers check the enabled flag, stamp the line through the injected clock and hand the dumped
 * text to Append. Append opens and closes the file for each line, so no descriptor is held between
 * calls, and it turns file errors into a warning instead of an exception.
 */
#include "Platform/Services/AnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "Foundation/Log/Log.h"

#include "Platform/Services/AppPaths.h"

namespace Platform {

AnalyticsService::AnalyticsService(std::filesystem::path dataDirectory, Clock clock)
    : dataDirectory(std::move(dataDirectory)), clock(std::move(clock)) {}

void AnalyticsService::CheckAndFixDependencies(const std::function<void(AnalyticsDependencyStatus)>& done) {
    auto status = AnalyticsDependencyStatus::Available;
    try {
        EnsurePrivateDirectory(dataDirectory);
    } catch (const std::exception&) {
        status = AnalyticsDependencyStatus::Unavailable;
    }
    // The callback runs before this method returns, and outside the try, so an exception it throws
    // is not mistaken for an unusable directory.
    if (done) {
        done(status);
    }
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool value) {
    enabled = value;
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    if (!enabled) {
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = Now();
    line["user_property"] = name;
    line["value"] = value;
    // An indent of -1 gives compact output, and line breaks inside strings are escaped, so a
    // record stays on one line.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!enabled) {
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& parameter : parameters) {
        nlohmann::ordered_json value;
        // The visitor assigns whichever alternative is held, so an integer stays a JSON number and
        // text a JSON string.
        std::visit([&value](const auto& v) { value = v; }, parameter.value);
        // Pairs in an array, unlike object keys, keep their order and allow repeats: two
        // parameters named "level" are both written.
        params.push_back(nlohmann::ordered_json::array({parameter.name, std::move(value)}));
    }
    nlohmann::ordered_json line;
    line["time"] = Now();
    line["event"] = name;
    line["params"] = std::move(params);
    // Text that is not UTF-8 is replaced rather than letting the dump throw at the game.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string AnalyticsService::Now() const {
    const auto now = clock();
    const auto seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second is kept: 5234 ms since the epoch gives 234.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis < 0 ? millis + 1000 : millis);
}

void AnalyticsService::Append(const std::string& text) {
    std::string failure;
    try {
        EnsurePrivateDirectory(dataDirectory);
        const std::string line = text + "\n";
        // One append of the whole line, so a crash never leaves half an event behind another.
        const int fd = ::open(LogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            failure = std::strerror(errno);
        } else {
            const ssize_t written = ::write(fd, line.data(), line.size());
            // A short write does not set errno, so it gets its own text; the rest of the line is
            // not retried.
            if (written != static_cast<ssize_t>(line.size())) {
                failure = written < 0 ? std::strerror(errno) : "short write";
            }
            // An error from close is recorded only if the write succeeded, so the first cause is
            // the one reported.
            if (::close(fd) != 0 && failure.empty()) {
                failure = std::strerror(errno);
            }
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The flag silences later warnings only. Each new line is still tried, so logging resumes once
    // the file can be written again.
    if (!failure.empty() && !failureLogged) {
        failureLogged = true;
        Foundation::Log::Warning("analytics: cannot write {}: {}; events are dropped", LogPath().string(), failure);
    }
}

}  // namespace Platform
