#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/PlayerScoreWindowSettings.h"

namespace VelmoraSim {

// A problem with one operation line; the message says which member is wrong.
class MalformedOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ReadFile(const std::filesystem::path& path);

// Throws std::runtime_error naming the file and the problem.
std::shared_ptr<Velmora::IScore> LoadChart(const std::filesystem::path& path,
                                           const Velmora::PlayerScoreWindowSettings& windows);

// A JSON object of up to three window records; whatever it leaves out keeps the defaults.
Velmora::PlayerScoreWindowSettings LoadWindows(const std::filesystem::path& path);

// Members of an operation object; each throws MalformedOperation when missing or mistyped.
int IntField(const nlohmann::json& operation, const char* key);
float TimeField(const nlohmann::json& operation, const char* key);

}  // namespace VelmoraSim
