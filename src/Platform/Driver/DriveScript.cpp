/*
 * Turns JSON Lines text into checked DriveStep values, or throws DriveScriptError at the first
 * line that does not fit. ParseDriveScript numbers the lines and hands each to ParseDriveStep,
 * which skips blanks and comments, parses the JSON and wraps the object in a StepReader. KindOf
 * then finds the kind in the name table, and ReadMembers uses it to reject foreign members before
 * reading the expected ones. Nothing runs here: scene names, paths and points are checked for form
 * only, not against a game.
 */
#include "Platform/Driver/DriveScript.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace Platform {
namespace {

using nlohmann::json;

// Searched in both directions, by KindOf from name to kind and by DriveStepName from kind to name.
// A new kind needs a row here and a larger array size; without the row no script can name it.
constexpr std::array<std::pair<DriveStepKind, std::string_view>, 13> kNames{{
    {DriveStepKind::Wait, "wait"},
    {DriveStepKind::WaitScene, "waitScene"},
    {DriveStepKind::WaitObject, "waitObject"},
    {DriveStepKind::Click, "click"},
    {DriveStepKind::Tap, "tap"},
    {DriveStepKind::Drag, "drag"},
    {DriveStepKind::KeyDown, "keyDown"},
    {DriveStepKind::KeyUp, "keyUp"},
    {DriveStepKind::Key, "key"},
    {DriveStepKind::Type, "type"},
    {DriveStepKind::Screenshot, "screenshot"},
    {DriveStepKind::ExpectText, "expectText"},
    {DriveStepKind::Quit, "quit"},
}};

constexpr int kDefaultTimeoutFrames = 600;
constexpr int kDefaultDragMoves = 8;
// Far beyond any script's need, and small enough that frame counts cannot overflow.
constexpr int kMaxFrames = 10'000'000;

// Reads one line's object, member by member, with errors that name the member.
class StepReader {
public:
    // Keeps a reference, so the object must outlive the reader; ParseDriveStep holds both as
    // locals.
    StepReader(const json& object, std::size_t line) : object_(object), line_(line) {}

    [[noreturn]] void Fail(const std::string& message) const { throw DriveScriptError(line_, message); }

    bool Has(const char* member) const { return object_.contains(member); }

    void OnlyMembers(std::initializer_list<std::string_view> allowed) const {
        for (const auto& [member, value] : object_.items()) {
            bool known = member == "step";
            for (std::string_view name : allowed) known = known || member == name;
            if (!known) Fail("unknown member \"" + member + "\"");
        }
    }

    std::string String(const char* member) const {
        const json& value = Required(member);
        if (!value.is_string()) Fail(std::string("\"") + member + "\" must be a string");
        std::string text = value.get<std::string>();
        // JSON can carry a NUL as an escape, and KeyCode passes its name on as a C string, which
        // would end there: "A", NUL, "B" would be looked up as plain "A".
        if (text.find('\0') != std::string::npos) Fail(std::string("\"") + member + "\" contains a NUL character");
        return text;
    }

    std::string NonEmptyString(const char* member) const {
        std::string text = String(member);
        if (text.empty()) Fail(std::string("\"") + member + "\" must not be empty");
        return text;
    }

    int Count(const char* member, int low) const {
        const json& value = Required(member);
        // The type is tested first because get would throw the library's own error on a string,
        // without the line number. 2.0 is refused too, being stored as a float. An integer too big
        // for long long wraps to a negative and fails the lower bound, which callers give as 0 or
        // 1.
        if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > kMaxFrames) {
            Fail(std::string("\"") + member + "\" must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(kMaxFrames));
        }
        return value.get<int>();
    }

    double Seconds(const char* member) const {
        const json& value = Required(member);
        if (!value.is_number() || !(value.get<double>() > 0.0) || value.get<double>() > 1e6) {
            Fail(std::string("\"") + member + "\" must be a number of seconds above 0");
        }
        return value.get<double>();
    }

    glm::vec2 Pair(const char* member) const {
        const json& value = Required(member);
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Fail(std::string("\"") + member + "\" must be two numbers [x, y]");
        }
        glm::vec2 point{value[0].get<float>(), value[1].get<float>()};
        // 1e39 is a valid JSON number and fits a double, but becomes infinite as a float. Finite
        // values are not limited further, so negative pixels and fractions above 1 pass.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) Fail(std::string("\"") + member + "\" is not finite");
        return point;
    }

    // A point as pixels (`pixels`) or fractions (`fractions`), exactly one of the two.
    DrivePoint Point(const char* pixels, const char* fractions) const {
        // Equal answers mean both members were given or neither was.
        if (Has(pixels) == Has(fractions)) {
            Fail(std::string("give either \"") + pixels + "\" or \"" + fractions + "\"");
        }
        if (Has(pixels)) return {Pair(pixels), false};
        return {Pair(fractions), true};
    }

    int KeyCode(const char* member) const {
        std::string name = NonEmptyString(member);
        SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) Fail("no key is called \"" + name + "\"");
        return static_cast<int>(key);
    }

    // Leaves exactly one of the step's two timeouts set. Zero frames is accepted here, unlike in a
    // wait step, and the default of 600 frames lasts 10 seconds at 60 frames per second.
    void Timeout(DriveStep& step) const {
        if (Has("timeoutFrames") && Has("timeoutSeconds"))
            Fail("give \"timeoutFrames\" or \"timeoutSeconds\", not both");
        if (Has("timeoutSeconds")) {
            step.timeoutSeconds = Seconds("timeoutSeconds");
        } else {
            step.timeoutFrames = Has("timeoutFrames") ? Count("timeoutFrames", 0) : kDefaultTimeoutFrames;
        }
    }

private:
    // Returns a reference into the object, not a copy. Fail does not return, so the iterator is
    // never dereferenced at the end.
    const json& Required(const char* member) const {
        auto it = object_.find(member);
        if (it == object_.end()) Fail(std::string("missing \"") + member + "\"");
        return *it;
    }

    const json& object_;
    std::size_t line_;
};

DriveStepKind KindOf(const StepReader& reader) {
    std::string name = reader.NonEmptyString("step");
    for (const auto& [kind, known] : kNames) {
        if (known == name) return kind;
    }
    // Fail is marked noreturn, which is why no return value follows it. Names are compared
    // exactly, so "Wait" ends up here.
    reader.Fail("unknown step \"" + name + "\"");
}

// Needs step.kind set already. Each case calls OnlyMembers first, so a drag with "frame" misspelt
// for "frames" is reported instead of quietly using 8 moves.
void ReadMembers(const StepReader& r, DriveStep& step) {
    switch (step.kind) {
        case DriveStepKind::Wait:
            r.OnlyMembers({"frames"});
            step.frames = r.Count("frames", 1);
            break;
        case DriveStepKind::WaitScene:
            r.OnlyMembers({"scene", "timeoutFrames", "timeoutSeconds"});
            step.name = r.NonEmptyString("scene");
            r.Timeout(step);
            break;
        case DriveStepKind::WaitObject:
            r.OnlyMembers({"path", "timeoutFrames", "timeoutSeconds"});
            step.name = r.NonEmptyString("path");
            r.Timeout(step);
            break;
        case DriveStepKind::Click:
            r.OnlyMembers({"path"});
            step.name = r.NonEmptyString("path");
            break;
        case DriveStepKind::Tap:
            r.OnlyMembers({"at", "fraction"});
            step.at = r.Point("at", "fraction");
            break;
        case DriveStepKind::Drag:
            r.OnlyMembers({"from", "fromFraction", "to", "toFraction", "frames"});
            step.at = r.Point("from", "fromFraction");
            step.to = r.Point("to", "toFraction");
            step.frames = r.Has("frames") ? r.Count("frames", 1) : kDefaultDragMoves;
            break;
        case DriveStepKind::KeyDown:
        case DriveStepKind::KeyUp:
        case DriveStepKind::Key:
            r.OnlyMembers({"key"});
            step.keyCode = r.KeyCode("key");
            break;
        case DriveStepKind::Type:
            r.OnlyMembers({"text"});
            step.text = r.NonEmptyString("text");
            break;
        case DriveStepKind::Screenshot:
            r.OnlyMembers({"file"});
            step.file = r.NonEmptyString("file");
            break;
        case DriveStepKind::ExpectText:
            r.OnlyMembers({"path", "text", "contains"});
            step.name = r.NonEmptyString("path");
            if (r.Has("text") == r.Has("contains")) r.Fail("give either \"text\" or \"contains\"");
            step.contains = r.Has("contains");
            // Read with String, not NonEmptyString, so a script can expect an object to show an
            // empty text.
            step.text = r.String(step.contains ? "contains" : "text");
            break;
        case DriveStepKind::Quit:
            r.OnlyMembers({});
            break;
    }
}

}  // namespace

std::string_view DriveStepName(DriveStepKind kind) {
    for (const auto& [known, name] : kNames) {
        if (known == kind) return name;
    }
    return "?";
}

DriveScriptError::DriveScriptError(std::size_t line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line), reason_(message) {}

std::optional<DriveStep> ParseDriveStep(std::string_view text, std::size_t line) {
    // Carriage return counts as blank because std::getline leaves it at the end of lines written
    // with CRLF; an empty line of such a file would otherwise go to the JSON parser and fail.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || text[first] == '#') return std::nullopt;
    json object;
    try {
        object = json::parse(text);
    } catch (const json::parse_error& error) {
        // The library's message names the byte; the line number is ours.
        throw DriveScriptError(line, std::string("not JSON (") + error.what() + ")");
    }
    if (!object.is_object()) throw DriveScriptError(line, "a step must be a JSON object");
    StepReader reader(object, line);
    DriveStep step;
    step.line = line;
    step.kind = KindOf(reader);
    ReadMembers(reader, step);
    return step;
}

std::vector<DriveStep> ParseDriveScript(std::istream& in) {
    std::vector<DriveStep> steps;
    std::string text;
    for (std::size_t line = 1; std::getline(in, text); ++line) {
        if (auto step = ParseDriveStep(text, line)) steps.push_back(std::move(*step));
    }
    return steps;
}

}  // namespace Platform
