#include "Velmora.AppMain/Scenes/FirstCharacterSelectSceneDelegate.h"

namespace Velmora::AppMain {

void FirstCharacterSelectSceneDelegate::Inject(
    std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame,
    std::shared_ptr<CharacterSelectUseCase> useCase) {
    wireFrame_ = std::move(wireFrame);
    useCase_ = std::move(useCase);
}

void FirstCharacterSelectSceneDelegate::Initialize() {
    actions.Add("OnChoose", [this] { OnChoose(); });
    BindView();
}

void FirstCharacterSelectSceneDelegate::SceneDidTransition() {
    SceneDelegate::SceneDidTransition();
    wireFrame_->ShowRoot();
}

void FirstCharacterSelectSceneDelegate::OnChoose() {
    useCase_->ChangeCharacter(useCase_->GetCurrentSelectCharacterVariantId());
    OnSequenceComplete();
}

}  // namespace Velmora::AppMain
