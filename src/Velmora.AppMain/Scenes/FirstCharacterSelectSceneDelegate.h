#pragma once

#include <memory>

#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Presentation/Scenes/FirstCharacterSelectSceneWireFrame.h"

namespace Velmora::AppMain {

class FirstCharacterSelectSceneDelegate final
    : public Platform::Reflected<FirstCharacterSelectSceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "FirstCharacterSelectSceneDelegate";

    void Inject(std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame,
                std::shared_ptr<CharacterSelectUseCase> useCase);
    void Initialize() override;
    void SceneDidTransition() override;
    void OnEscape() override { wireFrame_->Back(); }

    // The stand-in screen chooses the character the player has now.
    void OnChoose();
    void OnSequenceComplete() { wireFrame_->TransiteToHome(); }

private:
    std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame_;
    std::shared_ptr<CharacterSelectUseCase> useCase_;
};

}  // namespace Velmora::AppMain
