// Writes the note highway's settings asset (resources/Play/ScoreViewSettings.json): the note
// speed levels' transition times and the position curve, built with the drop-curve builders
// for the play scene's notes camera as the camera adjuster places it on a reference screen.
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Animation/AnimationCurve.h"
#include "Platform/Render3D/Camera.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Velmora.Presentation/Play/Highway/PositionCurveBuilder.h"

namespace {

using nlohmann::ordered_json;

// The defaults describe the reference screen and camera, so a run without arguments gives the
// standard asset. Angles are in degrees, and centerY is a fraction of the viewport's height, not a
// pixel row.
struct Options {
    int width = 1280;
    int height = 720;
    float pitch = 22.0f;
    float fieldOfView = 44.0f;
    float cameraHeight = 4.16f;
    float centerY = 0.2f;
    float far = 120.0f;
    bool flat = false;
    bool verbose = false;
    std::string out;
};

// Seconds from the start point to the judgement line for note speed levels 1 to 11.
const std::vector<std::pair<float, float>> kTransitionTimes = {{1.0f, 4.4f},  {3.0f, 2.8f}, {5.0f, 2.0f},
                                                               {7.0f, 1.45f}, {9.0f, 1.1f}, {11.0f, 0.85f}};

// Six decimals are more than a float's curve needs, and keep the file readable.
double Rounded(float value) {
    // Widening to double before scaling is what makes the decimals come out short: 4.4f is really
    // about 4.4000001, which scales to 4400000.1, rounds to 4400000 and is written as 4.4.
    return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

// The ordered JSON type keeps the fields in the order they are added, so repeated runs give files
// that compare line by line.
ordered_json KeyJson(const Platform::Keyframe& key) {
    ordered_json json{{"time", Rounded(key.time)},
                      {"value", Rounded(key.value)},
                      {"inTangent", Rounded(key.inTangent)},
                      {"outTangent", Rounded(key.outTangent)}};
    // Weights are written just for keys weighted on both sides. Any other key is described by its
    // tangents alone, and the absent "weighted" field tells a reader so.
    if (key.weighted == Platform::KeyWeight::Both) {
        json["inWeight"] = Rounded(key.inWeight);
        json["outWeight"] = Rounded(key.outWeight);
        json["weighted"] = "both";
    }
    return json;
}

// Keys keep the curve's own order. A wrap mode other than Linear is written as "clamp", so a new
// mode would need its own name here.
ordered_json CurveJson(const Platform::AnimationCurve& curve) {
    ordered_json keys = ordered_json::array();
    for (const auto& key : curve.Keys()) keys.push_back(KeyJson(key));
    return {{"keys", keys},
            {"preWrap", curve.PreWrap() == Platform::CurveWrap::Linear ? "linear" : "clamp"},
            {"postWrap", curve.PostWrap() == Platform::CurveWrap::Linear ? "linear" : "clamp"}};
}

// Turns the table into a smooth curve by giving each key the slope between its two neighbours.
// Level 3 gets (2.0 - 4.4) / (5 - 1) = -0.6 seconds per level. The same slope goes in and out, so
// the curve has no corner at a key.
Platform::AnimationCurve TimeCurve() {
    std::vector<Platform::Keyframe> keys;
    for (const auto& [level, seconds] : kTransitionTimes) keys.push_back({level, seconds});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // At either end the missing neighbour is replaced by the key itself, which leaves a
        // one-sided slope: level 1 gets (2.8 - 4.4) / (3 - 1) = -0.8. The table needs at least two
        // entries with different levels, or the division is by zero.
        const auto& a = keys[i == 0 ? 0 : i - 1];
        const auto& b = keys[i + 1 == keys.size() ? i : i + 1];
        // Changing the keys in place is fine because the slopes are worked out from times and
        // values, which this loop leaves alone.
        keys[i].inTangent = keys[i].outTangent = (b.value - a.value) / (b.time - a.time);
    }
    return Platform::AnimationCurve(std::move(keys));
}

}  // namespace

// Places the camera first, then samples the curve through it, then writes the asset. Progress and
// errors go to standard error, so standard output can be piped as pure JSON.
int main(int argc, char** argv) {
    CLI::App app{"Writes the note highway's settings asset: transition times and the position curve."};
    Options options;
    app.add_option("--width", options.width, "reference screen width")->capture_default_str();
    app.add_option("--height", options.height, "reference screen height")->capture_default_str();
    app.add_option("--pitch", options.pitch, "notes camera pitch in degrees")->capture_default_str();
    app.add_option("--fov", options.fieldOfView, "notes camera vertical field of view")->capture_default_str();
    app.add_option("--camera-height", options.cameraHeight, "notes camera height over the floor")
        ->capture_default_str();
    app.add_option("--center-y", options.centerY, "viewport height of the judgement line")->capture_default_str();
    app.add_option("--far", options.far, "depth of the highway's far end")->capture_default_str();
    app.add_flag("--flat", options.flat, "the screen-space curve itself instead of its projection on the floor");
    app.add_flag("--verbose", options.verbose, "print every ray's hit on standard error");
    app.add_option("--out", options.out, "the JSON file to write (default: standard output)");
    // The macro returns from main by itself after --help or a bad argument, so nothing below runs
    // in those cases.
    CLI11_PARSE(app, argc, argv);

    auto object = Platform::GameObject::Create("NotesCamera");
    auto& camera = object->AddComponent<Platform::Camera>();
    // The size, field of view, rotation and height all shape the ray cast below, so they have to
    // be set before it.
    camera.SetTargetSize({options.width, options.height});
    camera.fieldOfView = options.fieldOfView;
    camera.farClipPlane = 400.0f;
    Platform::Transform& transform = camera.GetTransform();
    transform.SetLocalRotation(glm::quat(glm::vec3(glm::radians(options.pitch), 0.0f, 0.0f)));
    transform.SetLocalPosition({0.0f, options.cameraHeight, 0.0f});
    // As the camera adjuster does: the origin under the judgement line's place on the screen.
    const Platform::Ray ray = camera.ViewportPointToRay({0.5f, options.centerY});
    // There is no distance when the ray never meets the floor, for instance with a pitch that
    // points it above the horizon. The run then stops before any output, with --flat too, since
    // the camera is placed in either mode.
    const auto distance = Platform::Plane({0.0f, 1.0f, 0.0f}, 0.0f).Raycast(ray);
    if (!distance) {
        std::cerr << "velmora-curves: the judgement line's ray misses the floor\n";
        return 1;
    }
    // Subtracting the hit point slides the camera until that point is the origin. The hit lies on
    // the floor at height 0, so the camera keeps its height: with a hit at (0, 0, 6), a camera at
    // (0, 4.16, 0) moves to (0, 4.16, -6).
    transform.SetLocalPosition(transform.LocalPosition() - ray.PointAt(*distance));

    const auto log = [&](const std::string& line) {
        if (options.verbose) std::cerr << line << '\n';
    };
    // The flat curve takes no camera and ignores --far. The projected one depends on the camera's
    // final position, so it must be built after the move above.
    const Platform::AnimationCurve position = options.flat
                                                  ? Velmora::Presentation::CreateDropCurve()
                                                  : Velmora::Presentation::Create3DDropCurve(camera, options.far, log);
    // Gives a quick check of the result: the curve's value at its time 1.0, the depth where notes
    // appear and where the camera ended up.
    std::cerr << fmt::format("t = 1.0 : {:.6f}; notes start at z = {:.3f}; camera at ({:.3f}, {:.3f}, {:.3f})\n",
                             position.Evaluate(1.0f), Velmora::Presentation::DropCurveStartDepth(camera, options.far),
                             transform.LocalPosition().x, transform.LocalPosition().y, transform.LocalPosition().z);

    // TimeCurve comes from the fixed table and is the same for any camera options; the position
    // curve alone changes with them.
    const ordered_json asset{
        {"type", "ScoreViewSettings"}, {"TimeCurve", CurveJson(TimeCurve())}, {"PositionCurve", CurveJson(position)}};
    if (options.out.empty()) {
        std::cout << asset.dump(1) << '\n';
        return 0;
    }
    std::ofstream file(options.out);
    file << asset.dump(1) << '\n';
    // One test after the write also covers a file that could not be opened, because writing to a
    // failed stream does nothing and leaves the failure set.
    if (!file) {
        std::cerr << "velmora-curves: cannot write " << options.out << '\n';
        return 1;
    }
    return 0;
}
