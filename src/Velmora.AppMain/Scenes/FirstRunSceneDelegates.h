#pragma once

#include <memory>

#include "Platform/UI/ActionMap.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Scenes/PlaceholderSceneView.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"
#include "Velmora.Presentation/Scenes/SceneWireFrames.h"
#include "Velmora.Presentation/Scenes/TitlePresenter.h"

namespace Platform {
class FrameScheduler;
class TypeRegistry;
}  // namespace Platform

namespace Velmora::AppMain {

// The delegates of the scenes from the title to home. Each sits on its scene's root with the
// scene's stand-in view, whose buttons it binds by name.
class FirstRunSceneDelegate : public Platform::Reflected<FirstRunSceneDelegate, Presentation::SceneDelegate> {
public:
    static constexpr std::string_view TypeName = "FirstRunSceneDelegate";
    static void DescribeFields(Platform::FieldTable<FirstRunSceneDelegate>& table);

    Presentation::PlaceholderSceneView* view = nullptr;

protected:
    // Binds the view's buttons to `actions`, which the bindings call into for as long as the
    // view lives.
    void BindView();

    Platform::ActionMap actions;
};

class TitleSceneDelegate final : public Platform::Reflected<TitleSceneDelegate, FirstRunSceneDelegate> {
public:
    static constexpr std::string_view TypeName = "TitleSceneDelegate";

    void Inject(std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame,
                std::shared_ptr<Presentation::TitlePresenter> presenter);
    void Initialize() override;
    void OnEscape() override { wireFrame_->Back(); }

private:
    std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame_;
    std::shared_ptr<Presentation::TitlePresenter> presenter_;
};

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

void RegisterFirstRunSceneTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::AppMain
