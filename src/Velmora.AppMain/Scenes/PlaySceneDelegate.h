#pragma once

#include <memory>

#include "Foundation/Reactive/Observable.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "Velmora.Presentation/Audio/IBGMPlayable.h"
#include "Velmora.Presentation/Audio/ISEPlayable.h"
#include "Velmora.Presentation/Play/Scene/IPlaySceneWireFrame.h"
#include "Velmora.Presentation/Play/Scene/PlaySceneSequencer.h"
#include "Velmora.Presentation/Scenes/SceneDelegate.h"
#include "Velmora.Presentation/Tutorial/TutorialViewController.h"

namespace Velmora::AppMain {

// The play scene's delegate: sets the play up when the scene loads (a play of stage variant 1
// when none was started, so the scene runs by itself), starts it, or the playing tutorial
// first, once the scene is fully shown; pauses when the game loses focus; the back key goes to
// the wire frame first and pauses a running play otherwise.
class PlaySceneDelegate final : public Platform::Reflected<PlaySceneDelegate, Presentation::SceneDelegate>,
                                public Presentation::ITutorialViewDelegate {
public:
    static constexpr std::string_view TypeName = "PlaySceneDelegate";
    static constexpr std::int32_t StandAloneVariant = 1;

    struct Collaborators {
        std::shared_ptr<IMusicScoreUseCase> musicScoreUseCase;
        std::shared_ptr<IPlaySessionUseCase> playSessionUseCase;
        std::shared_ptr<Presentation::PlaySceneSequencer> executor;
        std::shared_ptr<Presentation::IBGMPlayable> bgm;
        std::shared_ptr<Presentation::IPlaySceneWireFrame> wireFrame;
        std::shared_ptr<ITutorialUseCase> tutorialUseCase;
        std::shared_ptr<Presentation::ISEPlayable> sounds;
        // The game going to the background (true) and back.
        Foundation::IObservable<bool>* applicationPause = nullptr;
        // Keeps the character's icon for the life of the scene.
        std::function<void()> retainResources;
    };

    void Inject(Collaborators collaborators) { c_ = std::move(collaborators); }
    void Initialize() override;
    void SceneDidTransition() override;
    void OnEscape() override;
    void OnTutorialEnd() override;

private:
    Collaborators c_;
};

}  // namespace Velmora::AppMain
