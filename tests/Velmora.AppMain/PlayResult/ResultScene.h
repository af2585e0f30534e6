#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/ComposedApplication.h"
#include "Velmora.AppMain/Play/Autoplayer.h"
#include "Velmora.AppMain/Scenes/PlaySceneInstaller.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Presentation/PlayResult/PlayResultNoticeViewControllers.h"
#include "Velmora.Presentation/PlayResult/PlayResultViewController.h"
#include "Velmora.Presentation/Scenes/PlayResultSceneWireFrame.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::AppMain::Testing {

// The shipped game over a scratch save, headless: plays are played through the application's
// real use cases by a perfect (or sloppy) player in a play scene's scope of their own, finished
// and rewarded, and then the "PlayResult" scene is loaded as the play scene would.
class ResultScene {
public:
    // Stage 1's variants: Normal, Wizard.
    static constexpr int kStage1Normal = 1;
    static constexpr int kStage1Wizard = 2;
    // Sena: her Festival variant (8 experience) is the cheapest to unlock in the shipped data.
    static constexpr int kSena = 5;
    static constexpr int kSenaFestival = 6;

    explicit ResultScene(Platform::SystemLanguage language = Platform::SystemLanguage::English)
        : game([language](ShellInputs& inputs) {
              inputs.application.deviceLanguage = [language] { return language; };
          }) {
        if (!game.WaitForScene("Title")) throw std::runtime_error("the title did not come");
        game.App().Resolve<ISessionUseCase>()->CreateSession();
    }

    void SelectCharacter(int mstCharacterVariantId) {
        game.App().Resolve<CharacterSelectUseCase>()->ChangeCharacter(mstCharacterVariantId);
    }
    // Owns every character variant but `except`, as a player who has nearly completed the unit.
    void OwnAllVariantsBut(int except) {
        auto characters = game.App().Resolve<ICharacterRepository>();
        const auto owned = characters->GetCharacterVariants();
        for (const auto& mst : game.App().Resolve<IMasterRepository>()->CharacterVariants()) {
            const bool has = std::any_of(owned.begin(), owned.end(),
                                         [&](const auto& v) { return v->MstCharacterVariantId() == mst->Id(); });
            if (!has && mst->Id() != except) characters->CreateCharacterVariant(mst->Id());
        }
    }

    // One whole play of the variant by the autoplayer, finished and rewarded.
    std::shared_ptr<const IPlaySessionResult> Play(int mstMusicStageVariantId, float accuracySeconds = 0.0f) {
        Platform::Container& app = game.App();
        app.Resolve<IPlaySessionUseCase>()->Create(mstMusicStageVariantId);
        auto scene = app.CreateChild();
        auto presenter = std::make_shared<RecordingPresenter>();
        InstallPlayScene(*scene, [&](Platform::Container& c) { BindPresenter(c, presenter); });
        scene->Initialize();
        const auto music = scene->Resolve<IMusicScoreUseCase>();
        music->Init();
        Autoplayer player(*music->GetScore(), accuracySeconds, 7);
        for (int frame = 0;; ++frame) {
            const float time = static_cast<float>(-2.0 + frame / 60.0);
            if (time > player.LastNoteEndTime() + 0.5f) break;
            player.PlayUntil(time, *music);
            music->Tick(time);
        }
        return app.Resolve<IPlaySessionUseCase>()->FinishAndReward();
    }

    // Into the result scene, as the play scene leaves for it; true once it is fully shown.
    bool OpenResult() {
        game.Transitioner().Transition<Presentation::FadeTransition>("PlayResult", false);
        return game.WaitForScene("PlayResult");
    }

    // Until the result screen has come in and its sequence runs (it takes taps from then on).
    bool WaitForSequence() {
        return StepUntil([&] {
            return WireFrame().Result() != nullptr &&
                   Result().CurrentPhase() != Presentation::PlayResultViewController::Phase::Loading;
        });
    }

    Platform::Container& Scope() {
        Platform::Scene* scene = game.host.GetEngine().Scenes().GetScene("PlayResult");
        if (scene == nullptr) throw std::runtime_error("the result scene is not loaded");
        return *game.host.GetEngine().Scenes().ScopeOf(*scene);
    }
    Presentation::PlayResultSceneWireFrame& WireFrame() {
        return *Scope().Resolve<Presentation::PlayResultSceneWireFrame>();
    }
    Presentation::PlayResultViewController& Result() {
        if (WireFrame().Result() == nullptr) throw std::runtime_error("the result screen is not shown");
        return *WireFrame().Result();
    }
    Presentation::PlayResultView& View() { return *Result().ActualView(); }
    // The notice in front: its template's name, or "" with none.
    std::string Notice() {
        auto* notice = WireFrame().Notice();
        return notice != nullptr ? notice->TemplateName() : std::string();
    }

    // The text at `path` inside the notice in front.
    std::string NoticeText(const std::string& path) {
        auto* notice = WireFrame().Notice();
        if (notice == nullptr) throw std::runtime_error("no notice is shown");
        // Found from the notice's own object: every presented screen sits in a "WrapContainer".
        Platform::GameObject* object = notice->View()->Owner().Find(path);
        auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        if (text == nullptr) throw std::runtime_error("the notice has no text at " + path);
        return text->GetText();
    }

    // The window draws `width` x `height` pixels from now on.
    void Resize(int width, int height) {
        game.host.GetEngine().GetDisplay().FollowResize({width, height});
        size_ = {static_cast<float>(width), static_cast<float>(height)};
    }
    // A tap a little above the middle of the screen (on whatever is in front), then a frame.
    void Tap() {
        game.host.ClickAt({size_.x * 0.5f, size_.y * 0.42f});
        game.host.Step();
    }
    void Step(int frames = 1) { game.host.Step(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 600) { return game.StepUntil(done, frames); }
    // Until a notice or an alert has finished coming in, so that it takes input.
    void Settle() { game.host.Step(40); }

    ShellGame game;

private:
    glm::vec2 size_{1280.0f, 720.0f};
};

}  // namespace Velmora::AppMain::Testing
