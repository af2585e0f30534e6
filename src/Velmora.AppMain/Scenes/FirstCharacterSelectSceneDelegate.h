#pragma once

#include <memory>

#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Scenes/FirstCharacterSelectSceneWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"

namespace Velmora::AppMain {

// The first-run character select scene's root: the menu music, the screen once the scene is
// shown, the back key, and home once a character is chosen.
class FirstCharacterSelectSceneDelegate final
    : public Platform::Reflected<FirstCharacterSelectSceneDelegate, Presentation::SceneDelegate>,
      public Presentation::IFirstCharacterSelectSequenceDelegate {
public:
    static constexpr std::string_view TypeName = "FirstCharacterSelectSceneDelegate";

    void Inject(std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::IBGMPlayable> bgm);
    void Initialize() override;
    void SceneDidTransition() override;
    void OnEscape() override { wireFrame_->Back(); }
    void OnSequenceComplete() override { wireFrame_->TransiteToHome(); }

private:
    std::shared_ptr<Presentation::FirstCharacterSelectSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::IBGMPlayable> bgm_;
};

}  // namespace Velmora::AppMain
