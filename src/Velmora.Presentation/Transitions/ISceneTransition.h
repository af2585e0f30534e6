#pragma once

#include <functional>
#include <string>

namespace Platform {
class Scene;
}  // namespace Platform

namespace Velmora::Presentation {

// The scene handed to a transition's completion: the one entered, or null after a transition to
// no scene (the restart's).
using SceneCompletion = std::function<void(Platform::Scene*)>;

// One replacement of the shown content scene by another ("from" empty: none is shown yet; "to"
// empty: leave the screen covered with no scene).
class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;
    virtual void Transite(const std::string& from, const std::string& to, SceneCompletion completion) = 0;
    // Stops where it is, completion never called; the transition object goes away.
    virtual void Abort() = 0;
};

// Told by the transitions, on the root objects of the scene left or entered.
class ISceneTransitionDelegate {
public:
    virtual ~ISceneTransitionDelegate() = default;
    virtual void SceneWillTransition() = 0;
    virtual void SceneDidTransition() = 0;
};

// Makes the transition objects of one kind; bound in the application scope so that the object
// lives beside the boot scene's, never inside the scene being left.
template <class T>
class SceneTransitionFactory {
public:
    explicit SceneTransitionFactory(std::function<ISceneTransition*()> create) : create_(std::move(create)) {}
    ISceneTransition* Create() const { return create_(); }

private:
    std::function<ISceneTransition*()> create_;
};

}  // namespace Velmora::Presentation
