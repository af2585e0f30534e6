#pragma once

#include <memory>

#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Info/TermsViewController.h"
#include "Velmora.Presentation/Scenes/PrologueSceneWireFrame.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"

namespace Platform {
class Button;
class ClipPlayer;
class FrameScheduler;
class GameObject;
}  // namespace Platform

namespace Velmora::AppMain {

// The terms, then the attention notice, then the prologue's story (its timeline, `director`,
// runs until it shows `endTrigger`), then the tutorial status moves on and the first character
// select follows. A skip button (`skip`) runs the story to its end.
class PrologueSceneDelegate final : public Platform::Reflected<PrologueSceneDelegate, Presentation::SceneDelegate>,
                                    public Presentation::ITermsAgreeSequence {
public:
    static constexpr std::string_view TypeName = "PrologueSceneDelegate";
    static constexpr double StartPlayDelaySeconds = 0.5;
    static void DescribeFields(Platform::FieldTable<PrologueSceneDelegate>& table);

    void Inject(std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::IBGMPlayable> bgm, std::shared_ptr<ITutorialUseCase> useCase,
                Platform::FrameScheduler& scheduler);
    void Initialize() override;
    void SceneWillTransition() override;
    void SceneDidTransition() override;
    void OnEscape() override { wireFrame_->Back(); }

    void OnAgree() override;
    void StartPlay();
    void OnSkip();
    void OnComplete();

    Platform::GameObject* endTrigger = nullptr;
    Platform::ClipPlayer* director = nullptr;
    Platform::Button* skip = nullptr;

protected:
    void Update() override;

private:
    std::shared_ptr<Presentation::PrologueSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::IBGMPlayable> bgm_;
    std::shared_ptr<ITutorialUseCase> useCase_;
    Platform::FrameScheduler* scheduler_ = nullptr;
    bool watching_ = false;
};

}  // namespace Velmora::AppMain
