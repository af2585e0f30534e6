#pragma once

namespace Velmora::Presentation {

// What the character select screen asks of the scene that shows it (the home scene's wire frame).
class ICharacterSelectWireFrame {
public:
    virtual ~ICharacterSelectWireFrame() = default;
    virtual void Back() = 0;
    virtual void BackToRoot() = 0;
    virtual void ShowCharacterPortrait(int mstCharVariantId) = 0;
    virtual void ShowUnitComplete() = 0;
};

// What the portrait screen asks of the scene that shows it.
class ICharacterPortraitWireFrame {
public:
    virtual ~ICharacterPortraitWireFrame() = default;
    virtual void Back() = 0;
};

}  // namespace Velmora::Presentation
