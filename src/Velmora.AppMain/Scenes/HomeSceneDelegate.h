#pragma once

#include <memory>

#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Scenes/HomeSceneWireFrame.h"

namespace Platform {
class FrameScheduler;
}  // namespace Platform

namespace Velmora::AppMain {

class HomeSceneDelegate final : public Platform::Reflected<HomeSceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "HomeSceneDelegate";

    static constexpr double ReleaseNoteDelaySeconds = 0.3;

    void Inject(std::shared_ptr<Presentation::HomeSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::AssetManager> assets, std::shared_ptr<HomeUseCase> homeUseCase,
                Platform::FrameScheduler& scheduler);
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
    Platform::FrameScheduler* scheduler_ = nullptr;
};

}  // namespace Velmora::AppMain
