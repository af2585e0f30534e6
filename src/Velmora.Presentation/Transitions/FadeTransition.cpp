/*
 * Replaces one scene by another behind a Fade, as a chain of callbacks: Transite, Cover, Enter,
 * Reveal, Finish. Setup has to come first, as it supplies the scene manager and the fade. Each
 * waiting step is tied to alive_, which Finish, Abort and OnDestroy set to false, so a late tween,
 * unload or load callback does nothing. Cover is skipped when there is no scene to leave, and
 * Reveal when there is none to enter.
 */
#include "Velmora.Presentation/Transitions/FadeTransition.h"

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/TypeRegistry.h"

namespace Velmora::Presentation {

namespace {

template <class F>
void ForEachDelegate(const Platform::Scene& scene, F&& tell) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        for (auto* found : root->GetComponents<ISceneTransitionDelegate>()) tell(*found);
    }
}

}  // namespace

void TellSceneWillTransition(const Platform::Scene& scene) {
    ForEachDelegate(scene, [](ISceneTransitionDelegate& d) { d.SceneWillTransition(); });
}

void TellSceneDidTransition(const Platform::Scene& scene) {
    ForEachDelegate(scene, [](ISceneTransitionDelegate& d) { d.SceneDidTransition(); });
}

void FadeTransition::DescribeFields(Platform::FieldTable<FadeTransition>& table) {
    table.Field("cover", &FadeTransition::cover);
}

void FadeTransition::Setup(Platform::SceneManager& scenes, Platform::TweenService& tweens) {
    scenes_ = &scenes;
    if (cover == nullptr) throw std::logic_error(Owner().Path() + ": a fade transition needs its \"cover\"");
    fade_ = Fade(*cover, tweens);
    fade_.SetRange(0.0F);
}

std::function<void()> FadeTransition::Guard(std::function<void()> step) {
    // The steps capture this as a raw pointer. An expired weak pointer means the component is
    // gone, a false flag that it finished or was aborted; either way the step is skipped.
    return [alive = std::weak_ptr<bool>(alive_), step = std::move(step)] {
        if (auto flag = alive.lock(); flag && *flag) step();
    };
}

void FadeTransition::Transite(const std::string& from, const std::string& to, SceneCompletion completion) {
    // The flag is not cleared again, so one object performs one transition; a second call is
    // dropped along with its completion.
    if (isTransition_) return;
    isTransition_ = true;
    completion_ = std::move(completion);
    Platform::Scene* leaving = from.empty() ? nullptr : scenes_->GetScene(from);
    if (leaving == nullptr) {
        // Nothing to leave (the first scene after start-up): cover at once, no wait.
        fade_.SetRange(1.0F);
        Enter(to);
        return;
    }
    TellSceneWillTransition(*leaving);
    Cover(from, to);
}

void FadeTransition::Cover(const std::string& from, const std::string& to) {
    fade_.FadeOut(FadeSeconds, Guard([this, from, to] {
                      // Gone already (unloaded by someone else meanwhile): nothing to wait for.
                      if (scenes_->GetScene(from) == nullptr) {
                          Enter(to);
                          return;
                      }
                      scenes_->UnloadSceneAsync(from, Guard([this, to] { Enter(to); }));
                  }));
}

void FadeTransition::Enter(const std::string& to) {
    if (to.empty()) {
        // The completion gets null, and no uncovering fade is run.
        Finish(nullptr);
        return;
    }
    if (Platform::Scene* loaded = scenes_->GetScene(to)) {
        Reveal(*loaded);
        return;
    }
    // A load that fails is logged (and so reaches the error alert); this transition then stays
    // covered until the alert's restart aborts it.
    scenes_->LoadSceneAsync(to, Platform::LoadSceneMode::Additive,
                            [this, alive = std::weak_ptr<bool>(alive_)](Platform::Scene& scene) {
                                // The same test as in Guard, written out because this callback
                                // takes a scene and Guard wraps only steps without arguments.
                                if (auto flag = alive.lock(); flag && *flag) Reveal(scene);
                            });
}

void FadeTransition::Reveal(Platform::Scene& scene) {
    scenes_->SetActiveScene(scene);
    WillReveal();
    // The scene may be unloaded during the fade, so its name is kept and looked up again at the
    // end; if it is gone, no delegate is told and the completion gets null.
    const std::string name = scene.Name();
    fade_.FadeIn(FadeSeconds, Guard([this, name] {
                     Platform::Scene* entered = scenes_->GetScene(name);
                     if (entered != nullptr) TellSceneDidTransition(*entered);
                     Finish(entered);
                 }));
}

void FadeTransition::Finish(Platform::Scene* scene) {
    // Moved to a local so that the call below does not depend on this component after Destroy.
    auto completion = std::move(completion_);
    *alive_ = false;
    Owner().Destroy();
    if (completion) completion(scene);
}

void FadeTransition::Abort() {
    *alive_ = false;
    fade_.Stop();
    completion_ = {};
    if (!Owner().IsDestroyPending()) Owner().Destroy();
}

void FadeTransition::OnDestroy() {
    *alive_ = false;
    fade_.Stop();
}

void RegisterTransitionTypes(Platform::TypeRegistry& registry) {
    registry.Register<FadeTransition>();
    registry.Register<WhiteFadeTransition>();
}

}  // namespace Velmora::Presentation
