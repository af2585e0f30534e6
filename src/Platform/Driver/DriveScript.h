#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

// Drive scripts: a JSON Lines file, one step per line, that ScriptDriver runs on the game's
// own frame loop (`velmora --drive SCRIPT.jsonl`, with or without a window). Blank lines and
// lines whose first character other than a space is '#' are comments. Every step is an object
// with "step" naming its kind; a member a step does not know is an error, so a typo in a script
// fails at once instead of doing something else quietly.
//
// A path names objects by name from a scene's root down ("HomeCanvas/WrapContainer/Play");
// where siblings share a name, each is tried in order, so the first object the whole path fits
// is the one meant.
//
//   {"step": "wait", "frames": 30}                       30 frames (1 or more)
//   {"step": "waitScene", "scene": "Gallery"}            until the scene is loaded
//   {"step": "waitObject", "path": "Gallery/Buttons/Play", "timeoutSeconds": 2}
//        until an object exists at the path; both waits give up (and fail) after
//        "timeoutFrames" frames or "timeoutSeconds" seconds of the loop's clock (one of the
//        two; 600 frames when neither is given)
//   {"step": "click", "path": "Gallery/Buttons/Play"}    the mouse pressed and released at the
//        centre of the object's rectangle, a frame apart; the object must be shown
//   {"step": "tap", "at": [640, 360]}                    the same at a point: "at" in pixels
//        from the picture's top-left corner, or "fraction": [0.5, 0.5] of its width and height
//   {"step": "drag", "from": [400, 300], "to": [400, 100], "frames": 8}
//        press at "from", move to "to" in "frames" equal moves (8 when left out) a frame apart,
//        release; "fromFraction" / "toFraction" instead give fractions of the picture
//   {"step": "keyDown", "key": "Escape"}   {"step": "keyUp", "key": "Escape"}
//   {"step": "key", "key": "Return"}                     down, then up a frame later; keys by
//        SDL's key names ("A", "Space", "Left", "Escape", "F1"…)
//   {"step": "type", "text": "hello"}                    each character's key down and up and
//        its text input event, a frame per character
//   {"step": "screenshot", "file": "title.png"}          the last frame as a PNG; a relative
//        file is under screenshots/ in the data directory (folders made as needed)
//   {"step": "expectText", "path": "Gallery/Buttons/Status", "text": "Play pressed (1)"}
//        the string the first Text at the path (or below it) shows, exactly; with "contains"
//        instead of "text" a part of it
//   {"step": "quit"}                                     ends the run; later lines are not run
//
// The run ends after the last step, with a window too; a quit step only ends it sooner.
//
// Input goes through the same path a player's does (InputInjector), and each input step ends
// with the frame that took its last event, so the next step sees what the input did. A step
// during which the game quits (a quit button, a closed window, a signal) ends there: an input
// step has done its part, a wait that was cut short fails, and so does any step after it.
enum class DriveStepKind {
    Wait,
    WaitScene,
    WaitObject,
    Click,
    Tap,
    Drag,
    KeyDown,
    KeyUp,
    Key,
    Type,
    Screenshot,
    ExpectText,
    Quit,
};

std::string_view DriveStepName(DriveStepKind kind);

// A point given in pixels or in fractions of the picture's size.
struct DrivePoint {
    glm::vec2 value{0.0f};
    bool fraction = false;
};

// One parsed step; which members mean something depends on the kind.
struct DriveStep {
    DriveStepKind kind = DriveStepKind::Wait;
    std::size_t line = 0;  // 1-based line of the script
    int frames = 0;        // Wait; Drag's moves
    std::string name;      // WaitScene's scene; the path of WaitObject, Click, ExpectText
    std::optional<int> timeoutFrames;
    std::optional<double> timeoutSeconds;
    DrivePoint at;               // Tap; Drag's start
    DrivePoint to;               // Drag's end
    int keyCode = 0;             // KeyDown, KeyUp, Key (an SDL_Keycode)
    std::string text;            // Type's text; ExpectText's expected text
    bool contains = false;       // ExpectText: a part of the shown text
    std::filesystem::path file;  // Screenshot
};

// A line that is not a step, with the line number.
class DriveScriptError : public std::runtime_error {
public:
    DriveScriptError(std::size_t line, const std::string& message);
    std::size_t Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

private:
    std::size_t line_;
    std::string reason_;
};

// One line of a script: a step, or nothing for a blank line or a comment. Throws
// DriveScriptError naming the line and what is wrong.
std::optional<DriveStep> ParseDriveStep(std::string_view text, std::size_t line);
// Every step of a script, in order; the first bad line throws.
std::vector<DriveStep> ParseDriveScript(std::istream& in);

}  // namespace Platform
