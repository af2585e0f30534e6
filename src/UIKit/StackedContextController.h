#pragma once

#include <cstddef>

namespace UIKit {

// What the back key needs of the game's other parts; the game adapts its application wire
// frame, its sound effects and its stack view controller to these.
class IApplicationExit {
public:
    virtual ~IApplicationExit() = default;
    // Asks the player whether to quit.
    virtual void Exit() = 0;
};

class ITapSoundPlayable {
public:
    virtual ~ITapSoundPlayable() = default;
    virtual void PlayTap() = 0;
};

class IControllerStack {
public:
    virtual ~IControllerStack() = default;
    virtual std::size_t ViewControllerCount() const = 0;
    virtual void PopViewController(bool animated) = 0;
};

// What the back key does in a menu scene: close the top modal window if it lets itself be
// closed, else go back one screen, else offer to quit.
class StackedContextController {
public:
    StackedContextController(IApplicationExit& applicationWireFrame, ITapSoundPlayable& sePlayable,
                             IControllerStack* stackViewController = nullptr)
        : applicationWireFrame_(applicationWireFrame),
          stackViewController_(stackViewController),
          sePlayable_(sePlayable) {}

    void Backward();

private:
    IApplicationExit& applicationWireFrame_;
    IControllerStack* stackViewController_;
    ITapSoundPlayable& sePlayable_;
};

}  // namespace UIKit
