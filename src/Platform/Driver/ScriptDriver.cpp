#include "Platform/Driver/ScriptDriver.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Services/AppPaths.h"

namespace Platform {
namespace {

// A step that did not do what it says; `status` is the run's exit status.
class StepFailure : public std::runtime_error {
public:
    StepFailure(const std::string& message, int status = ScriptDriver::kStepFailed)
        : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The object at the end of `names` below one of `objects`. Unlike GameObject::Find, every
// object of a segment's name is tried in turn, not only the first: screens presented on one
// canvas each sit in a sibling of the same name ("WrapContainer"), and a script names the one it
// means by what that one holds.
GameObject* FindOnAnyBranch(const std::vector<GameObject*>& objects, std::span<const std::string_view> names) {
    for (GameObject* object : objects) {
        if (object->Name() != names.front()) continue;
        if (names.size() == 1) return object;
        if (GameObject* found = FindOnAnyBranch(object->Children(), names.subspan(1))) return found;
    }
    return nullptr;
}

GameObject* FindInScene(const Scene& scene, std::string_view path) {
    // "" and "." segments stand for the object they are in, as for GameObject::Find.
    std::vector<std::string_view> names;
    for (std::size_t start = 0; start <= path.size();) {
        const auto slash = std::min(path.find('/', start), path.size());
        const auto name = path.substr(start, slash - start);
        if (!name.empty() && name != ".") names.push_back(name);
        start = slash + 1;
    }
    return names.empty() ? nullptr : FindOnAnyBranch(scene.RootObjects(), names);
}

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out) : engine_(engine), out_(out), input_(engine) {}

int ScriptDriver::RunFile(const std::filesystem::path& script) {
    std::ifstream in(script);
    if (!in) throw std::runtime_error("cannot read the drive script " + script.string());
    std::vector<DriveStep> steps;
    try {
        steps = ParseDriveScript(in);
    } catch (const DriveScriptError& error) {
        failedLine_ = error.Line();
        failure_ = error.Reason();
        Report(error.Line(), {}, false, failure_, {});
        return kMalformed;
    }
    if (in.bad()) throw std::runtime_error("cannot read the drive script " + script.string());
    return Run(steps);
}

int ScriptDriver::Run(const std::vector<DriveStep>& steps) {
    failedLine_.reset();
    failure_.clear();
    // Nobody looks at a headless picture but the script's screenshots, which paint it anew.
    if (engine_.IsHeadless()) engine_.Renderer().SetPaintEvery(kHeadlessPaintEvery);
    for (const DriveStep& step : steps) {
        std::string file;
        try {
            if (engine_.Loop().QuitRequested()) throw StepFailure("the game quit before this step", kQuitEarly);
            Execute(step, file);
        } catch (const StepFailure& failure) {
            failedLine_ = step.line;
            failure_ = failure.what();
            Report(step.line, DriveStepName(step.kind), false, failure_, file);
            return failure.Status();
        } catch (const std::exception& error) {
            // The engine's own errors (a picture that cannot be written…) fail the step alike.
            failedLine_ = step.line;
            failure_ = error.what();
            Report(step.line, DriveStepName(step.kind), false, failure_, file);
            return kStepFailed;
        }
        Report(step.line, DriveStepName(step.kind), true, {}, file);
        if (step.kind == DriveStepKind::Quit) break;
    }
    return kPassed;
}

void ScriptDriver::Execute(const DriveStep& step, std::string& file) {
    switch (step.kind) {
        case DriveStepKind::Wait:
            if (Frames(step.frames) < step.frames) throw StepFailure("the game quit during the wait", kQuitEarly);
            break;
        case DriveStepKind::WaitScene:
            WaitUntil(step, "scene " + Quoted(step.name), &ScriptDriver::SceneLoaded);
            break;
        case DriveStepKind::WaitObject:
            WaitUntil(step, "an object at " + Quoted(step.name), &ScriptDriver::ObjectExists);
            break;
        case DriveStepKind::Click: {
            const glm::vec2 centre = CentreOf(step.name);
            Press(centre, centre, 0);
            break;
        }
        case DriveStepKind::Tap:
            Press(Pixels(step.at), Pixels(step.at), 0);
            break;
        case DriveStepKind::Drag:
            Press(Pixels(step.at), Pixels(step.to), step.frames);
            break;
        case DriveStepKind::KeyDown:
            input_.KeyDown(step.keyCode);
            Frames(1);
            break;
        case DriveStepKind::KeyUp:
            input_.KeyUp(step.keyCode);
            Frames(1);
            break;
        case DriveStepKind::Key:
            input_.KeyDown(step.keyCode);
            Frames(1);
            input_.KeyUp(step.keyCode);
            Frames(1);
            break;
        case DriveStepKind::Type:
            Type(step.text);
            break;
        case DriveStepKind::Screenshot:
            file = Screenshot(step.file).string();
            break;
        case DriveStepKind::ExpectText:
            ExpectText(step);
            break;
        case DriveStepKind::Quit:
            engine_.Loop().Quit();
            break;
    }
}

int ScriptDriver::Frames(int count) {
    // A game that quits ends the step there: what is left of it has nothing to act on.
    int run = 0;
    for (; run < count && !engine_.Loop().QuitRequested(); ++run) engine_.Step();
    return run;
}

void ScriptDriver::WaitUntil(const DriveStep& step, std::string_view what,
                             bool (ScriptDriver::*done)(const DriveStep&)) {
    const double start = engine_.Clock().Now();
    for (int waited = 0;; ++waited) {
        if ((this->*done)(step)) return;
        if (engine_.Loop().QuitRequested()) {
            throw StepFailure("the game quit while waiting for " + std::string(what), kQuitEarly);
        }
        const bool late = step.timeoutSeconds ? engine_.Clock().Now() - start >= *step.timeoutSeconds
                                              : waited >= step.timeoutFrames.value_or(0);
        if (late) {
            throw StepFailure("timed out after " + std::to_string(waited) + " frames waiting for " + std::string(what));
        }
        Frames(1);
    }
}

bool ScriptDriver::SceneLoaded(const DriveStep& step) {
    return engine_.Scenes().GetScene(step.name) != nullptr;
}

bool ScriptDriver::ObjectExists(const DriveStep& step) {
    for (Scene* scene : engine_.Scenes().LoadedScenes()) {
        if (FindInScene(*scene, step.name) != nullptr) return true;
    }
    return false;
}

GameObject& ScriptDriver::ObjectAt(const std::string& path) const {
    for (Scene* scene : engine_.Scenes().LoadedScenes()) {
        if (GameObject* object = FindInScene(*scene, path)) return *object;
    }
    throw StepFailure("no object at " + Quoted(path));
}

glm::vec2 ScriptDriver::CentreOf(const std::string& path) {
    GameObject& object = ObjectAt(path);
    if (!object.ActiveInHierarchy()) throw StepFailure(Quoted(path) + " is hidden");
    RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) throw StepFailure(Quoted(path) + " is not a UI object");
    // Lay the canvases out first, so an object added since the last frame is where it is drawn.
    engine_.Renderer().RaycastAll({-1, -1});
    const glm::vec2 screen = engine_.Renderer().ScreenSize();
    const glm::vec2 world = rect->WorldRect().Center();
    const glm::vec2 centre{world.x, screen.y - world.y};
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) {
        throw StepFailure(Quoted(path) + " has its centre off the screen");
    }
    return centre;
}

glm::vec2 ScriptDriver::Pixels(const DrivePoint& point) const {
    return point.fraction ? point.value * engine_.Renderer().ScreenSize() : point.value;
}

void ScriptDriver::Press(glm::vec2 at, glm::vec2 to, int moves) {
    // The pointer comes to the place first, as a mouse does, so hover states are right.
    input_.MouseMove(at);
    input_.MouseDown(at);
    Frames(1);
    for (int i = 1; i <= moves; ++i) {
        input_.MouseMove(at + (to - at) * (static_cast<float>(i) / static_cast<float>(moves)));
        Frames(1);
    }
    input_.MouseUp(to);
    Frames(1);
}

void ScriptDriver::Type(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = text.substr(i, length);
        // A character on a key (ASCII) presses that key; others arrive as text alone, as from
        // an input method. Letters are their keys' lower-case codes, as SDL names keys.
        const int key = lead < 0x80 ? (lead >= 'A' && lead <= 'Z' ? lead + ('a' - 'A') : lead) : 0;
        if (key != 0) input_.KeyDown(key);
        input_.TextInput(character);
        if (key != 0) input_.KeyUp(key);
        Frames(1);
        i += character.size();
    }
}

std::filesystem::path ScriptDriver::Screenshot(const std::filesystem::path& file) {
    std::filesystem::path target = file;
    if (file.is_relative()) {
        if (!screenshotFolder_) {
            const std::filesystem::path& data = engine_.App().PersistentDataPath();
            EnsurePrivateDirectory(data);
            screenshotFolder_ = data / "screenshots";
        }
        target = *screenshotFolder_ / file;
        std::filesystem::create_directories(target.parent_path());
    }
    engine_.Renderer().SaveScreenshot(target);
    return target;
}

void ScriptDriver::ExpectText(const DriveStep& step) const {
    GameObject& object = ObjectAt(step.name);
    Text* text = object.GetComponent<Text>();
    if (text == nullptr) text = object.GetComponentInChildren<Text>(true);
    if (text == nullptr) throw StepFailure("no text at " + Quoted(step.name));
    const std::string& shown = text->GetText();
    const bool matches = step.contains ? shown.find(step.text) != std::string::npos : shown == step.text;
    if (!matches) {
        throw StepFailure(Quoted(step.name) + " shows " + Quoted(shown) + ", expected " +
                          (step.contains ? "a text containing " : "") + Quoted(step.text));
    }
}

void ScriptDriver::Report(std::size_t line, std::string_view step, bool ok, const std::string& detail,
                          const std::string& file) {
    nlohmann::ordered_json row;
    row["line"] = line;
    if (!step.empty()) row["step"] = step;
    row["ok"] = ok;
    row["frame"] = engine_.Loop().Time().FrameCount();
    if (!file.empty()) row["file"] = file;
    if (!ok) row["error"] = detail;
    // A text from the screen may not be valid UTF-8; the line must still be written.
    out_ << row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace Platform
