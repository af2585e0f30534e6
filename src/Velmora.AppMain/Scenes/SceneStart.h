#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Foundation/Log/Guarded.h"
#include "Platform/Inject/Container.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Velmora.Presentation/Scenes/SceneWireFrame.h"
#include "Velmora.Presentation/Shell/ISystemAlertPresenter.h"

// What every scene's composition root does the same way: find its delegate, bind its wire
// frame, and start the delegate once the scene's scope is initialised.
namespace Velmora::AppMain::SceneStart {

// Hands the scene's delegate its collaborators once the scene's scope is initialised, then
// runs the delegate's Initialize.
class SceneStarter {
public:
    explicit SceneStarter(std::function<void()> start) : start_(std::move(start)) {}
    // A failure is the error alert's, like any other; the scene stays loaded.
    void Initialize() { Foundation::Guarded(start_); }

private:
    std::function<void()> start_;
};

template <class D>
D& FindDelegate(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (auto* found = root->GetComponent<D>()) return *found;
    }
    throw std::logic_error("the scene \"" + scene.Name() + "\" has no " + std::string(D::TypeName));
}

// The first T anywhere in the scene's objects, inactive ones included; null when there is none.
template <class T>
T* FindOptionalInScene(Platform::Scene& scene) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

// The same, for what the scene cannot do without.
template <class T>
T& FindInScene(Platform::Scene& scene) {
    if (T* found = FindOptionalInScene<T>(scene)) return *found;
    throw std::logic_error("the scene \"" + scene.Name() + "\" has no " + std::string(T::TypeName));
}

// A marker of the play interface's highway frame (its "HighwayFrame" root), by name.
inline Platform::RectTransform* FindHighwayMarker(Platform::Scene& scene, std::string_view name) {
    for (Platform::GameObject* root : scene.RootObjects()) {
        if (root->Name() != "HighwayFrame") continue;
        if (Platform::GameObject* found = root->Find(name)) return found->GetRectTransform();
    }
    return nullptr;
}

template <class WireFrame>
void BindWireFrame(Platform::Container& scene) {
    scene.Bind<WireFrame>().AsSelf().FromFactory([](Platform::Container& c) {
        return std::make_shared<WireFrame>(c.Resolve<Presentation::SceneTransitioner>(),
                                           c.Resolve<Presentation::IApplicationiWireFrame>());
    });
}

// `inject` gives the delegate what it needs from the scene's scope.
template <class D, class F>
void StartDelegate(Platform::SceneContext& context, F inject) {
    D& delegate = FindDelegate<D>(context.scene);
    context.container.Bind<SceneStarter>().AsSelf().FromFactory([&delegate, inject](Platform::Container& c) {
        return std::make_shared<SceneStarter>([&delegate, inject, &c] {
            inject(delegate, c);
            auto alerts = c.Resolve<Presentation::ISystemAlertPresenter>();
            delegate.ListenTo(*c.Resolve<Platform::Keyboard>(), [alerts] { return !alerts->Shown().empty(); });
            delegate.Initialize();
        });
    });
}

}  // namespace Velmora::AppMain::SceneStart
