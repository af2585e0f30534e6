/*
 * Runs one scene change at a time: Admit settles whether a request may go ahead, then Start hands
 * it to the transition and records the scene entered.
 */
#include "Velmora.Presentation/Transitions/SceneTransitioner.h"

#include "Platform/Scene/Scene.h"

namespace Velmora::Presentation {

bool SceneTransitioner::Admit(bool force) {
    if (transition_ == nullptr) return true;
    if (!force) return false;
    ISceneTransition* running = transition_;
    transition_ = nullptr;
    running->Abort();
    return true;
}

void SceneTransitioner::Start(ISceneTransition* transition, const std::string& name,
                              std::function<void(Platform::Scene*)> completion) {
    transition_ = transition;
    // A completion that arrives after a newer start finds another number: run 1's sees 2 and
    // returns, leaving run 2's state alone.
    const unsigned generation = ++generation_;
    transition->Transite(currentScene_, name,
                         [this, generation, completion = std::move(completion)](Platform::Scene* entered) {
                             if (generation != generation_) return;
                             currentScene_ = entered != nullptr ? entered->Name() : std::string();
                             // Cleared before the callback, which may then ask for the next
                             // transition without forcing it.
                             transition_ = nullptr;
                             if (completion) completion(entered);
                         });
}

}  // namespace Velmora::Presentation
