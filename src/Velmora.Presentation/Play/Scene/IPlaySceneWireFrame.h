#pragma once

#include <functional>

namespace Velmora::Presentation {

class ITutorialViewDelegate;

// Everything the play scene shows and where it leaves to; the sequencer and the scene delegate
// talk to the scene only through this.
class IPlaySceneWireFrame {
public:
    using Completion = std::function<void()>;
    virtual ~IPlaySceneWireFrame() = default;

    virtual void ShowRoot() = 0;
    virtual void ShowPlayView() = 0;
    virtual void HidePlayView() = 0;
    virtual void ShowTutorial(ITutorialViewDelegate& delegate) = 0;
    // `completeAction` runs once the intro has fully appeared.
    virtual void ShowIntro(Completion completeAction) = 0;
    virtual void HideIntro(Completion completion) = 0;
    virtual void ShowPause() = 0;
    virtual void HidePause() = 0;
    virtual void ShowGameOver() = 0;
    virtual void ShowFullCombo(bool allFantastic) = 0;
    virtual void ShowGameClear() = 0;
    virtual void TransiteToHome() = 0;
    virtual void TransiteToPlayRsult() = 0;
    virtual void ReloadScene() = 0;
    // The back key: whether a shown view took it.
    virtual bool Back() = 0;
};

}  // namespace Velmora::Presentation
