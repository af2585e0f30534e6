#pragma once

#include <functional>

namespace Velmora::Presentation {

// The home scene's navigation as its screens see it: which screen is shown how, and the back key.
class IHomeSceneWireFrame {
public:
    virtual ~IHomeSceneWireFrame() = default;
    virtual void TransiteToPlay() = 0;
    virtual void ShowRoot() = 0;
    virtual void ShowCharacterSelect() = 0;
    virtual void Back() = 0;
    virtual void BackToRoot() = 0;
    virtual void ShowPreferences() = 0;
    virtual void ShowMusicStageAchievement() = 0;
    virtual void ShowTutorial() = 0;
    virtual void ShowLanguageChangeAlert(std::function<void()> onOK) = 0;
    virtual void ShowLicense() = 0;
    virtual void ShowTermsOfUse() = 0;
    virtual void ShowReleaseNote() = 0;
};

}  // namespace Velmora::Presentation
