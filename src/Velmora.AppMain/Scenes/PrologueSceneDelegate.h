#pragma once

#include <memory>

#include "Velmora.AppMain/Scenes/FirstRunSceneDelegate.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "Velmora.Presentation/Scenes/PrologueSceneWireFrame.h"

namespace Platform {
class FrameScheduler;
}  // namespace Platform

namespace Velmora::AppMain {

// The terms, then the attention alert, then the prologue (a stand-in that ends at once), then
// the tutorial status moves on and the first character select follows.
class PrologueSceneDelegate final : public Platform::Reflected<PrologueSceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "PrologueSceneDelegate";
    static constexpr double StartPlayDelaySeconds = 0.5;

    void Inject(std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame,
                std::shared_ptr<ITutorialUseCase> useCase, Platform::FrameScheduler& scheduler);
    void Initialize() override;
    void SceneDidTransition() override;
    void OnEscape() override { wireFrame_->Back(); }

    void OnAgree();
    void OnDecline() { wireFrame_->Application().Restart(); }
    void StartPlay();
    void OnComplete();

private:
    std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame_;
    std::shared_ptr<ITutorialUseCase> useCase_;
    Platform::FrameScheduler* scheduler_ = nullptr;
};

}  // namespace Velmora::AppMain
