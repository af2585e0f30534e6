#pragma once

#include <memory>

#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Scenes/HomeSceneWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"

namespace Platform {
class FrameScheduler;
}  // namespace Platform

namespace Velmora::AppMain {

// The home scene's root: shows the music select once the scene is in, then any unseen
// release notes; the back key goes to the wire frame.
class HomeSceneDelegate final : public Platform::Reflected<HomeSceneDelegate, Presentation::SceneDelegate> {
public:
    static constexpr std::string_view TypeName = "HomeSceneDelegate";

    static constexpr double ReleaseNoteDelaySeconds = 0.3;

    void Inject(std::shared_ptr<Presentation::HomeSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::AssetManager> assets, std::shared_ptr<HomeUseCase> homeUseCase,
                std::shared_ptr<Presentation::IBGMPlayable> bgm, Platform::FrameScheduler& scheduler);
    void Initialize() override;
    // Unseen release notes come 0.3 s after the scene is fully shown.
    void SceneDidTransition() override;
    void OnEscape() override { wireFrame_->Back(); }
    void Dispose() override;

    void ShowReleaseNoteDelay();

private:
    std::shared_ptr<Presentation::HomeSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::AssetManager> assets_;
    std::shared_ptr<HomeUseCase> homeUseCase_;
    std::shared_ptr<Presentation::IBGMPlayable> bgm_;
    Platform::FrameScheduler* scheduler_ = nullptr;
};

}  // namespace Velmora::AppMain
