#pragma once

namespace Velmora {

// Where the current user stands in the first-run flow: prologue, first character select,
// playing tutorial, done.
class ITutorialUseCase {
public:
    virtual ~ITutorialUseCase() = default;
    virtual bool IsNeedPrologue() const = 0;
    virtual bool IsNeedDisplayPlayingTutorial() const = 0;
    virtual bool IsNeedCharacterSelect() const = 0;
    virtual void DonePrologue() = 0;
    virtual void DonePlayingTutorial() = 0;
};

}  // namespace Velmora
