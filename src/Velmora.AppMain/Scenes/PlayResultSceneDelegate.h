#pragma once

#include <memory>

#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Presentation/Scenes/PlayResultSceneWireFrame.h"

namespace Velmora::AppMain {

// The play result's stand-in until the result screen: home.
class PlayResultSceneDelegate final : public Platform::Reflected<PlayResultSceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "PlayResultSceneDelegate";

    void Inject(std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame);
    void Initialize() override;
    void OnEscape() override { wireFrame_->Back(); }

private:
    std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame_;
};

}  // namespace Velmora::AppMain
