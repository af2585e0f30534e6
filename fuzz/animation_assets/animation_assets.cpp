// Feeds arbitrary JSON to the curve, clip and state-machine decoders, and runs whatever they
// accept: curves are evaluated anywhere, machines drive an animator over a small tree while
// every parameter is set and fired. Any failure other than a FieldError (a crash, a sanitizer
// report, another exception, a value that is not finite from finite keys) is a bug.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "Foundation/Log/Log.h"
#include "Platform/Animation/Animation.h"
#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/GameObject.h"

namespace {

void RunCurve(const nlohmann::json& value) {
    try {
        const auto curve = Platform::FieldCodec<Platform::AnimationCurve>::Decode(value);
        const float probes[] = {-1e6F,
                                -1.0F,
                                0.0F,
                                0.25F,
                                0.5F,
                                1.0F,
                                2.0F,
                                1e6F,
                                curve.StartTime(),
                                curve.EndTime(),
                                std::numeric_limits<float>::quiet_NaN()};
        for (float t : probes) {
            (void)curve.Evaluate(t);
        }
        // Inside the keys, values are bounded by the keys and their tangents: never NaN.
        const float span = curve.EndTime() - curve.StartTime();
        for (int i = 0; i <= 8; ++i) {
            const float t = curve.StartTime() + span * static_cast<float>(i) / 8.0F;
            if (std::isnan(curve.Evaluate(t)) && std::isfinite(span)) {
                std::abort();
            }
        }
    } catch (const Platform::FieldError&) {
    }
}

std::unique_ptr<Platform::GameObject> Tree() {
    auto root = Platform::GameObject::Create("Root", Platform::TransformKind::Rect);
    root->AddComponent<Platform::CanvasGroup>();
    root->AddComponent<Platform::Image>();
    auto& icon = root->CreateChild("Icon", Platform::TransformKind::Rect);
    icon.AddComponent<Platform::Image>();
    icon.CreateChild("Spot");  // a 3D child: no rect
    return root;
}

void RunClip(const nlohmann::json& value) {
    try {
        auto clip = Platform::FieldCodec<Platform::AnimationClip>::Decode(value);
        auto root = Tree();
        auto& player = root->AddComponent<Platform::ClipPlayer>();
        player.clip = std::move(clip);
        player.Play();
        for (float dt : {0.016F, 0.5F, 3.0F, 100.0F}) {
            player.Advance(dt);
        }
    } catch (const Platform::FieldError&) {
    }
}

void RunMachine(const nlohmann::json& value) {
    std::shared_ptr<const Platform::AnimatorController> controller;
    try {
        controller = Platform::AnimatorController::Parse(value);
    } catch (const Platform::FieldError&) {
        return;
    }
    auto root = Tree();
    auto& animator = root->AddComponent<Platform::Animator>();
    animator.SetController(controller);
    animator.SetTrigger("not a parameter");
    const float steps[] = {0.0F, 0.016F, 0.25F, 1.0F, 7.5F};
    for (const auto& p : controller->Parameters()) {
        for (float dt : steps) {
            animator.SetTrigger(p.name);
            animator.SetBool(p.name, dt > 0.1F);
            animator.SetInteger(p.name, static_cast<int>(dt * 3.0F));
            animator.SetFloat(p.name, dt - 0.5F);
            animator.Advance(dt);
        }
    }
    for (float dt : steps) {
        animator.Advance(dt);
    }
    for (int layer = -1; layer <= static_cast<int>(controller->Layers().size()); ++layer) {
        (void)animator.CurrentStateName(layer);
        (void)animator.CurrentTag(layer);
        (void)animator.NormalizedTime(layer);
        (void)animator.IsInTransition(layer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Foundation::Log::SetEchoToStandardError(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return 0;
    }
    RunCurve(value);
    RunClip(value);
    RunMachine(value);
    if (value.is_object()) {
        // The same input as the parts of a machine, so the corpus' curves and clips reach it too.
        for (const auto& [key, part] : value.items()) {
            RunCurve(part);
            RunClip(part);
        }
    }
    return 0;
}
