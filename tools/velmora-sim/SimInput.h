#pragma once

#include <exception>
#include <filesystem>
#include <functional>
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

// One operation line as JSON, its fractional numbers read straight into single precision; throws
// nlohmann::json::parse_error for text that is not JSON (a NUL byte included).
nlohmann::json ParseOperationLine(const std::string& line);

// The "op" of an operation object; throws MalformedOperation when the line is not an object or
// names no operation.
std::string OperationName(const nlohmann::json& operation);

// Members of an operation object; each throws MalformedOperation when missing or mistyped.
int IntField(const nlohmann::json& operation, const char* key);
float TimeField(const nlohmann::json& operation, const char* key);

// Answers operation lines from standard input until it ends: each line that is not blank is
// parsed as JSON, handed to apply, and its answer written as one line to standard output.
// Invalid JSON or a MalformedOperation stops with ExitMalformedOperation and the line number on
// standard error. Any other exception goes to failureStatus for the exit status to stop with;
// without one it propagates.
int AnswerOperationLines(const std::function<nlohmann::ordered_json(const nlohmann::json&)>& apply,
                         const std::function<int(const std::exception&)>& failureStatus = nullptr);

}  // namespace VelmoraSim
