#pragma once

#include <memory>

#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Presentation/Scenes/PlaySceneWireFrame.h"

namespace Velmora::AppMain {

// The play scene's stand-in: a finish and a give-up button until the note highway lands.
class PlaySceneDelegate final : public Platform::Reflected<PlaySceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "PlaySceneDelegate";

    void Inject(std::shared_ptr<Presentation::PlaySceneWireFrame> wireFrame);
    void Initialize() override;
    void OnEscape() override { wireFrame_->Back(); }

private:
    std::shared_ptr<Presentation::PlaySceneWireFrame> wireFrame_;
};

}  // namespace Velmora::AppMain
