#pragma once

namespace Platform {

// The length of the current frame in seconds, for controls that move on their own (a scroll
// list gliding after a fling, a page view settling on its page). It is the frame time of the
// frame loop that is running the control's frame (FrameLoop::Running): the loop is its only
// source, so nobody has to remember to pass it on, and two engines in one process (tests) give
// their controls each their own. Between a loop's frames (input taken as it arrives) it is the
// last frame's; outside every loop it is 0, so nothing moves by itself.
class UITime {
public:
    static float DeltaTime();
};

}  // namespace Platform
