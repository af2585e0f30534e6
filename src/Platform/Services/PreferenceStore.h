#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// The player's small named settings, kept in one JSON file. Each value has a type (int, float,
// string); reading a key with another type than it was stored with gives the caller's default.
// Every write goes to disk at once and atomically: a crash leaves the old file or the new one.
// A damaged file reads as if it held nothing (with one warning in the log) and is kept beside
// the new one as "<file>.damaged" when the next write replaces it.
class PreferenceStore {
public:
    static constexpr std::string_view FileName = "preferences.json";

    // The store in Platform::DefaultConfigDirectory().
    PreferenceStore();
    // The store in the given directory (created, private, on the first write).
    explicit PreferenceStore(std::filesystem::path directory);

    const std::filesystem::path& FilePath() const { return file; }

    std::optional<std::int32_t> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const { return GetInt(key).value_or(fallback); }
    float GetFloat(std::string_view key, float fallback) const { return GetFloat(key).value_or(fallback); }
    std::string GetString(std::string_view key, std::string fallback) const {
        return GetString(key).value_or(std::move(fallback));
    }
    bool HasKey(std::string_view key) const;

    // Throw std::runtime_error naming the file when it cannot be written; the store then still
    // holds what the file holds. SetFloat refuses NaN and infinities (std::invalid_argument).
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

private:
    void Load();
    void Store(nlohmann::json next);

    std::filesystem::path directory;
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
    bool damaged = false;
};

}  // namespace Platform
