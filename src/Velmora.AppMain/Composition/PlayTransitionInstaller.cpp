/*
 * Binds a factory whose calls put a new copy of the play transition on the boot scene and fill it
 * from the current selection. The services are resolved once, when the factory object is made,
 * while the scene and the selection are looked up on each call, since both can change between
 * plays.
 */
#include "Velmora.AppMain/Composition/PlayTransitionInstaller.h"

#include <stdexcept>

#include "Platform/Animation/Tween.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Presentation/Transitions/PlaySceneTransition.h"
#include "Velmora.Presentation/Transitions/SceneTransitionDataSource.h"

namespace Velmora::AppMain {

using Platform::Container;
namespace P = Velmora::Presentation;

void InstallPlayTransition(Container& application, const std::string& bootScene) {
    constexpr const char* kTemplate = "Play/Scene/PlaySceneTransition";
    application.Bind<P::SceneTransitionFactory<P::PlaySceneTransition>>().AsSelf().FromFactory(
        [bootScene](Container& c) {
            auto scenes = c.Resolve<Platform::SceneManager>();
            auto templates = c.Resolve<Platform::TemplateLoader>();
            auto tweens = c.Resolve<Platform::TweenService>();
            auto master = c.Resolve<IMasterRepository>();
            // The inner lambda copies this pointer, not the container, so the container has to
            // outlive the factory.
            Container* scope = &c;
            return std::make_shared<P::SceneTransitionFactory<P::PlaySceneTransition>>([=]() -> P::ISceneTransition* {
                Platform::Scene* boot = scenes->GetScene(bootScene);
                if (boot == nullptr) throw std::logic_error("the boot scene \"" + bootScene + "\" is not loaded");
                Platform::GameObject& object = boot->AddRoot(templates->Instantiate(kTemplate));
                auto* transition = object.GetComponent<P::PlaySceneTransition>();
                if (transition == nullptr) {
                    // The copy is already a root of the boot scene, so it is destroyed before the
                    // throw instead of being left there.
                    object.Destroy();
                    throw std::logic_error(std::string(kTemplate) + ": the root has no PlaySceneTransition");
                }
                transition->Setup(*scenes, *tweens);
                // Resolved here and not beside `master`, because the data source is bound per
                // request: each transition gets a fresh one.
                const auto selection = scope->Resolve<P::ITransitionDataSource>();
                transition->Show(*master, selection->SelectedMstStageVariantId(),
                                 selection->SelecterMstCharacterVariantId());
                return transition;
            });
        });
}

}  // namespace Velmora::AppMain
