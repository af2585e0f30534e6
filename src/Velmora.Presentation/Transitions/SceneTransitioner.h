#pragma once

#include <functional>
#include <string>

#include "Platform/Inject/Container.h"
#include "Velmora.Presentation/Transitions/ISceneTransition.h"

namespace Velmora::Presentation {

// Replaces the shown content scene by another behind a transition of kind T (FadeTransition,
// WhiteFadeTransition, the play transition). One transition at a time: a request while one
// runs is dropped, so a double tap changes the scene once, unless it is forced, which aborts
// the running one first (a restart must always get through).
class SceneTransitioner {
public:
    // `context` is the application scope, where the transitions' factories are bound.
    explicit SceneTransitioner(Platform::Container& context) : context_(context) {}

    template <class T>
    void Transition(const std::string& name, bool force, std::function<void(Platform::Scene*)> completion = {}) {
        if (!Admit(force)) return;
        Start(context_.Resolve<SceneTransitionFactory<T>>()->Create(), name, std::move(completion));
    }

    bool IsTransiting() const { return transition_ != nullptr; }
    // The content scene now shown ("" before the first transition and after a restart's).
    const std::string& CurrentScene() const { return currentScene_; }

    // The application scope ends: a transition still running goes with its scene objects.
    void Dispose() { transition_ = nullptr; }

private:
    bool Admit(bool force);
    void Start(ISceneTransition* transition, const std::string& name, std::function<void(Platform::Scene*)> completion);

    Platform::Container& context_;
    std::string currentScene_;
    ISceneTransition* transition_ = nullptr;
    // Tells a completion of an aborted transition from the current one's.
    unsigned generation_ = 0;
};

}  // namespace Velmora::Presentation
