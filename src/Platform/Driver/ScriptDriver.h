#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Platform/Driver/DriveScript.h"
#include "Platform/Driver/InputInjector.h"

namespace Platform {

class Engine;
class GameObject;

// Runs a drive script's steps (the format is in DriveScript.h) on an engine whose start scene
// is up, stepping the engine's own frame loop, and writes one JSON line per step to `out`:
//     {"line": 4, "step": "click", "ok": true, "frame": 31}
//     {"line": 5, "step": "expectText", "ok": false, "frame": 31, "error": "…"}
// "frame" is the loop's frame count when the step ended; a screenshot's line adds "file".
// The run stops at the first step that fails. Exit statuses, for the program to return:
class ScriptDriver {
public:
    // Headless, the picture is painted every this many frames only (and for each screenshot).
    static constexpr int kHeadlessPaintEvery = 8;

    static constexpr int kPassed = 0;
    static constexpr int kStepFailed = 1;  // a wait timed out, a text differed, an object is missing…
    static constexpr int kMalformed = 2;   // a line is not a step: nothing was run
    static constexpr int kQuitEarly = 3;   // the game quit (a window closed, a signal) before the end

    ScriptDriver(Engine& engine, std::ostream& out);

    // Where relative screenshot files go; screenshots/ in the data directory unless set.
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }

    // Every step in order, until one fails or a quit step; returns the exit status.
    int Run(const std::vector<DriveStep>& steps);
    // A whole script file: malformed lines are reported (one JSON line, kMalformed) before any
    // step runs. Throws std::runtime_error when the file cannot be read.
    int RunFile(const std::filesystem::path& script);

    // The line of the step that failed in the last run, and why.
    std::optional<std::size_t> FailedLine() const { return failedLine_; }
    const std::string& FailureReason() const { return failure_; }

    InputInjector& Input() { return input_; }

private:
    // Runs one step; throws StepFailure.
    void Execute(const DriveStep& step, std::string& file);
    // Returns how many ran: fewer when the game quit.
    int Frames(int count);
    void WaitUntil(const DriveStep& step, std::string_view what, bool (ScriptDriver::*done)(const DriveStep&));
    bool SceneLoaded(const DriveStep& step);
    bool ObjectExists(const DriveStep& step);
    GameObject& ObjectAt(const std::string& path) const;
    glm::vec2 CentreOf(const std::string& path);
    glm::vec2 Pixels(const DrivePoint& point) const;
    void Press(glm::vec2 at, glm::vec2 to, int moves);
    void Type(std::string_view text);
    std::filesystem::path Screenshot(const std::filesystem::path& file);
    void ExpectText(const DriveStep& step) const;
    void Report(std::size_t line, std::string_view step, bool ok, const std::string& detail, const std::string& file);

    Engine& engine_;
    std::ostream& out_;
    InputInjector input_;
    std::optional<std::filesystem::path> screenshotFolder_;
    std::optional<std::size_t> failedLine_;
    std::string failure_;
};

}  // namespace Platform
