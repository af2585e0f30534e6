#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

struct AnalyticsParameter {
    std::string name;
    // Text, or a 64-bit integer.
    std::variant<std::string, std::int64_t> value;
};

enum class AnalyticsDependencyStatus { Available, Unavailable };

// The game's analytics service: each event becomes one JSON line in "analytics.jsonl" in the
// data directory, {"time":…,"event":NAME,"params":[[NAME,VALUE],…]}, with nothing else about
// the player in it. It never fails towards the game: a line that cannot be written is dropped,
// and the first such failure is logged once.
class AnalyticsService {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit AnalyticsService(std::filesystem::path dataDirectory, Clock clock = &std::chrono::system_clock::now);

    // Answers at once whether the log can be kept: the data directory exists or can be made.
    void CheckAndFixDependencies(const std::function<void(AnalyticsDependencyStatus)>& done);
    // On by default; while off, events and properties are dropped.
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserProperty(std::string_view name, std::string_view value);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    std::filesystem::path LogPath() const { return dataDirectory / FileName; }

private:
    void Append(const std::string& line);
    std::string Now() const;

    std::filesystem::path dataDirectory;
    Clock clock;
    bool enabled = true;
    bool failureLogged = false;
};

}  // namespace Platform
