#pragma once

#include <functional>

#include "Velmora.Presentation/PlayResult/PlayResultViewModels.h"

namespace Velmora::Presentation {

// The play result scene's navigation: each screen it shows, and the two ways out.
class IPlayResultSceneWireFrame {
public:
    virtual ~IPlayResultSceneWireFrame() = default;
    virtual void ShowResult() = 0;
    virtual void ShowStageUnlock(const PlayResultUnlockStageViewModel& unlock) = 0;
    virtual void ShowCharacterUnlock(const PlayResultUnlockCharacterViewModel& unlock) = 0;
    virtual void ShowCharacterComplete() = 0;
    virtual void ShowCharacterChangeView(std::function<void()> onOK, std::function<void()> onCancel) = 0;
    // Closes whichever notice is shown.
    virtual void HideCharacterUnlock() = 0;
    virtual void TransiteToHome() = 0;
    virtual void TransiteToPlay() = 0;
};

}  // namespace Velmora::Presentation
