#pragma once

#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Transitions/Fade.h"
#include "Velmora.Presentation/Transitions/ISceneTransition.h"

namespace Platform {
class CanvasGroup;
class SceneManager;
class TweenService;
class TypeRegistry;
}  // namespace Platform

namespace Velmora::Presentation {

// The black fade between two content scenes, on a canvas above everything else: tell the
// scene left, cover over 0.3 s, unload it, load the next (unless it is loaded already), make it
// active, uncover over 0.3 s, tell it, complete. Every wait is on the frame loop (tween end,
// scene unload, scene load). The object destroys itself when done or aborted.
class FadeTransition : public Platform::Reflected<FadeTransition, Platform::Component>, public ISceneTransition {
public:
    static constexpr std::string_view TypeName = "FadeTransition";
    static constexpr float FadeSeconds = 0.3F;
    static void DescribeFields(Platform::FieldTable<FadeTransition>& table);

    void Setup(Platform::SceneManager& scenes, Platform::TweenService& tweens);

    void Transite(const std::string& from, const std::string& to, SceneCompletion completion) override;
    void Abort() override;

    bool IsTransition() const { return isTransition_; }
    float CutoutRange() const { return fade_.Range(); }

    Platform::CanvasGroup* cover = nullptr;

protected:
    void OnDestroy() override;
    // The next scene is in and the cover is about to lift.
    virtual void WillReveal() {}

private:
    void Cover(const std::string& from, const std::string& to);
    void Enter(const std::string& to);
    void Reveal(Platform::Scene& scene);
    void Finish(Platform::Scene* scene);
    // Runs `step` only while this transition is still alive and not aborted.
    std::function<void()> Guard(std::function<void()> step);

    Platform::SceneManager* scenes_ = nullptr;
    Fade fade_;
    bool isTransition_ = false;
    SceneCompletion completion_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The same fade with a white cover; only its template differs.
class WhiteFadeTransition : public Platform::Reflected<WhiteFadeTransition, FadeTransition> {
public:
    static constexpr std::string_view TypeName = "WhiteFadeTransition";
};

// Tells the ISceneTransitionDelegates on the scene's root objects, in root order.
void TellSceneWillTransition(const Platform::Scene& scene);
void TellSceneDidTransition(const Platform::Scene& scene);

void RegisterTransitionTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Presentation
