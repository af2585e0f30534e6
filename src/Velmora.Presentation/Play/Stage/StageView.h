#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Scene/Component.h"

namespace Platform {
class Animator;
class ParticleEmitter;
}  // namespace Platform

namespace Velmora::Presentation {

class FeverChangeView;
class ComboChangeAnimatorView;

// The stage background behind the highway: the common layers of the template plus the music
// stage's own, added under it when the play starts. Its fever and combo parts are those the
// template lists and those found in an added background.
class StageView : public Platform::Reflected<StageView, Platform::Component> {
public:
    static constexpr std::string_view TypeName = "StageView";
    static void DescribeFields(Platform::FieldTable<StageView>& table);

    // Parents it under the view, its local placement kept, and takes in its fever and combo parts.
    // What it starts with hidden (the fever look) is shown once in the first frame, out of
    // sight, so its pictures and buffers are made at scene start rather than when fever comes.
    Platform::GameObject& AddBackground(std::unique_ptr<Platform::GameObject> background);
    bool WarmingUp() const { return warmFrames_ > 0; }
    void UpdateCombo(int count);
    void SwitchFever(bool active);
    // Sets "appear" on both animators and calls `completion` once both are in a state tagged
    // "Complete" (at once for a missing animator). A second call drops the first's completion.
    void Appear(std::function<void()> completion);
    bool Appearing() const { return static_cast<bool>(appearCompletion_); }

    std::vector<FeverChangeView*> feverChanges;
    std::vector<ComboChangeAnimatorView*> comboChanges;
    Platform::Animator* commonBackgroundAnimator = nullptr;
    Platform::Animator* laneAnimator = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool AppearDone() const;
    void SetAppearTriggers();

    std::function<void()> appearCompletion_;
    int appearFrames_ = 0;  // the animators take the trigger on their next step
    bool triggerPending_ = false;
    struct Warmed {
        Platform::GameObject* object;
        glm::vec3 position;
    };
    std::vector<Warmed> warmed_;
    std::vector<Platform::ParticleEmitter*> warmedEmitters_;
    int warmFrames_ = 0;
};

}  // namespace Velmora::Presentation
