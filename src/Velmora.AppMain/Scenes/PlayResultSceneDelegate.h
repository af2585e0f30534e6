#pragma once

#include <memory>

#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Scenes/PlayResultSceneWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"

namespace Platform {
class Keyboard;
}  // namespace Platform

namespace Velmora::AppMain {

// The play result scene's delegate, on the root of its canvas: the menus' music, the result
// screen once the scene is fully shown, and the keys (Space or Enter for a tap, the back key).
class PlayResultSceneDelegate final : public Platform::Reflected<PlayResultSceneDelegate, Presentation::SceneDelegate> {
public:
    static constexpr std::string_view TypeName = "PlayResultSceneDelegate";

    void Inject(std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::IBGMPlayable> bgm,
                std::shared_ptr<Presentation::ISystemAlertPresenter> alerts, Platform::Keyboard& keyboard);
    void Initialize() override;
    void SceneDidTransition() override;
    void OnEscape() override { wireFrame_->Back(); }

private:
    std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::IBGMPlayable> bgm_;
    std::shared_ptr<Presentation::ISystemAlertPresenter> alerts_;
    Platform::Keyboard* keyboard_ = nullptr;
    bool confirmArmed_ = false;
};

}  // namespace Velmora::AppMain
