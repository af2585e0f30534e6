/*
 * Reads the simulator's input: chart files, window settings and the operation lines on standard
 * input. Operation lines and window settings share a JSON parser that keeps fractional numbers in
 * single precision, and their fields are range-checked before being narrowed. File loaders report
 * problems as runtime errors naming the path, while the operation readers throw
 * MalformedOperation, which AnswerOperationLines turns into a line number and an exit status.
 */
#include "SimInput.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "Commands.h"
#include "Velmora.Data/Score/MusicDTOJson.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"

namespace VelmoraSim {
namespace {

using nlohmann::json;

// Every fractional number in the simulator's input is a time the engine keeps in single
// precision; reading its text straight into a float avoids rounding it twice via a double.
class SinglePrecisionReader : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    // Hides the base method instead of overriding it; this works because sax_parse is a template
    // on the handler's type. Rounding twice can change the result: 1.0000000596046447754 becomes a
    // double exactly halfway between two floats and then rounds down to 1.0, while reading it
    // directly gives about 1.0000001.
    bool number_float(double value, const std::string& text) {
        float single = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), single);
        // Out of float range keeps the double, which the field checks then turn away.
        if (error == std::errc{} && end == text.data() + text.size()) {
            // Widening a float to double is exact, so the later cast back to float returns this
            // same value.
            value = single;
        }
        return json_sax_dom_parser::number_float(value, text);
    }
};

json ParseSinglePrecision(const std::string& text) {
    // The JSON reader takes a NUL byte for the end of its input and would accept what precedes
    // it; a line or file with one in it is not JSON.
    if (text.find('\0') != std::string::npos) {
        // Uses the parser's own exception type, so callers handle this like any other invalid
        // JSON.
        throw json::parse_error::create(101, text.find('\0'), "a NUL byte in the input", nullptr);
    }
    json document;
    SinglePrecisionReader reader(document);
    // The result can be ignored because the DOM handler throws on a syntax error by default. Text
    // left over after the first value counts as an error too.
    json::sax_parse(text, &reader);
    return document;
}

using nlohmann::json;

// Returns the fallback when the key is absent, but throws when it is present and unusable. A value
// such as 1e39 fails the range check, since it does not fit a float.
float WindowTime(const json& record, const char* key, float fallback, const std::string& where) {
    const auto it = record.find(key);
    if (it == record.end()) {
        return fallback;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()) ||
        std::fabs(it->get<double>()) > std::numeric_limits<float>::max()) {
        throw std::runtime_error(fmt::format("{}.{}: expected a number of seconds", where, key));
    }
    return static_cast<float>(it->get<double>());
}

// Merges one window record into a window that already holds its defaults. A missing record changes
// nothing, and a partial one replaces just the members it names.
void ReadWindow(const json& document, const char* key, Velmora::PlayerScoreWindow& window) {
    const auto it = document.find(key);
    if (it == document.end()) {
        return;
    }
    if (!it->is_object()) {
        throw std::runtime_error(fmt::format("{}: expected an object", key));
    }
    if (const auto tag = it->find("Tag"); tag != it->end()) {
        if (!tag->is_string()) {
            throw std::runtime_error(fmt::format("{}.Tag: expected a string", key));
        }
        window.Tag = tag->get<std::string>();
    }
    // Without this check a misspelled member would be ignored and the default silently kept.
    for (const auto& [member, value] : it->items()) {
        if (member != "Tag" && member != "BadTime" && member != "GoodTime" && member != "GreatTime" &&
            member != "PerfectTime") {
            throw std::runtime_error(fmt::format("{}.{}: unknown key", key, member));
        }
    }
    // The current value is the fallback, so the nesting check below sees the merged window. A file
    // that sets only PerfectTime is still rejected if that exceeds the default GreatTime.
    window.BadTime = WindowTime(*it, "BadTime", window.BadTime, key);
    window.GoodTime = WindowTime(*it, "GoodTime", window.GoodTime, key);
    window.GreatTime = WindowTime(*it, "GreatTime", window.GreatTime, key);
    window.PerfectTime = WindowTime(*it, "PerfectTime", window.PerfectTime, key);
    // A judgement is the narrowest window a press falls in, so they must nest.
    if (!(0.0f <= window.PerfectTime && window.PerfectTime <= window.GreatTime && window.GreatTime <= window.GoodTime &&
          window.GoodTime <= window.BadTime)) {
        throw std::runtime_error(
            fmt::format("{}: windows must be 0 <= PerfectTime <= GreatTime <= GoodTime <= BadTime seconds", key));
    }
}

}  // namespace

nlohmann::json ParseOperationLine(const std::string& line) {
    return ParseSinglePrecision(line);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open file");
    }
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, not the bad bit on in, so the function
    // returns an empty string.
    text << in.rdbuf();
    if (in.bad()) {
        throw std::runtime_error("cannot read file");
    }
    return text.str();
}

std::shared_ptr<Velmora::IScore> LoadChart(const std::filesystem::path& path,
                                           const Velmora::PlayerScoreWindowSettings& windows) {
    // ReadFile and the parsers do not name the file in their messages, so the path is added here
    // for every failure.
    try {
        const auto data = Velmora::Data::MusicDTO::ParseEditData(ReadFile(path));
        return Velmora::Data::MusicScoreTranslator(windows).Translate(data);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("chart \"{}\": {}", path.string(), error.what()));
    }
}

Velmora::PlayerScoreWindowSettings LoadWindows(const std::filesystem::path& path) {
    try {
        const json document = ParseSinglePrecision(ReadFile(path));
        if (!document.is_object()) {
            throw std::runtime_error("expected an object");
        }
        for (const auto& [member, value] : document.items()) {
            if (member != "SingleNoteWindow" && member != "LongNoteWindow" && member != "FlickNoteWindow") {
                throw std::runtime_error(fmt::format("{}: unknown key", member));
            }
        }
        // Starts from the defaults. An error in any window discards the whole object, so no
        // half-read settings are returned.
        Velmora::PlayerScoreWindowSettings settings;
        ReadWindow(document, "SingleNoteWindow", settings.SingleNoteWindow);
        ReadWindow(document, "LongNoteWindow", settings.LongNoteWindow);
        ReadWindow(document, "FlickNoteWindow", settings.FlickNoteWindow);
        return settings;
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("windows \"{}\": {}", path.string(), error.what()));
    }
}

std::string OperationName(const json& operation) {
    if (!operation.is_object()) {
        throw MalformedOperation("expected a JSON object");
    }
    const auto op = operation.find("op");
    if (op == operation.end() || !op->is_string()) {
        throw MalformedOperation("missing \"op\"");
    }
    return op->get<std::string>();
}

int IntField(const json& operation, const char* key) {
    const auto it = operation.find(key);
    if (it == operation.end()) {
        throw MalformedOperation(fmt::format("missing \"{}\"", key));
    }
    // Unsigned values are compared as unsigned first, because one above the signed 64-bit range
    // would wrap if read as signed. 2147483647 passes and 2147483648 does not; 3.0 is rejected as
    // well, being a fractional number to the parser.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > INT32_MAX) ||
        (!it->is_number_unsigned() && (it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX))) {
        throw MalformedOperation(fmt::format("\"{}\" must be a 32-bit integer", key));
    }
    return static_cast<int>(it->get<std::int64_t>());
}

float TimeField(const json& operation, const char* key) {
    const auto it = operation.find(key);
    if (it == operation.end()) {
        throw MalformedOperation(fmt::format("missing \"{}\"", key));
    }
    // Whole numbers are accepted too, so "t": 3 works, and so are negative times. The range check
    // keeps the cast below within what a float can hold.
    if (!it->is_number() || std::fabs(it->get<double>()) > std::numeric_limits<float>::max()) {
        throw MalformedOperation(fmt::format("\"{}\" must be a number of seconds", key));
    }
    return static_cast<float>(it->get<double>());
}

int AnswerOperationLines(const std::function<nlohmann::ordered_json(const nlohmann::json&)>& apply,
                         const std::function<int(const std::exception&)>& failureStatus) {
    const auto stop = [](long lineNumber, const char* message, int status) {
        // Flushes the earlier answers first, so they come out before the error message.
        std::cout.flush();
        std::cerr << "velmora-sim: line " << lineNumber << ": " << message << '\n';
        return status;
    };
    std::string line;
    for (long lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
        // Blank lines get no answer but still count, so reported numbers match the input.
        // Including \r covers empty lines with Windows line endings.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        try {
            // The specific handlers below must stay ahead of std::exception, which is a base of
            // both. If apply throws, nothing is printed for that line.
            std::cout << apply(ParseOperationLine(line)).dump() << '\n';
        } catch (const nlohmann::json::parse_error&) {
            return stop(lineNumber, "not valid JSON", ExitMalformedOperation);
        } catch (const MalformedOperation& error) {
            return stop(lineNumber, error.what(), ExitMalformedOperation);
        } catch (const std::exception& error) {
            // An empty function means the caller wants to handle the failure itself.
            if (!failureStatus) {
                throw;
            }
            return stop(lineNumber, error.what(), failureStatus(error));
        }
    }
    std::cout.flush();
    return ExitOk;
}

}  // namespace VelmoraSim
