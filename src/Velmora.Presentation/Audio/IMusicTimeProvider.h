#pragma once

namespace Velmora::Presentation {

// The play's music clock: seconds on the chart's time axis (chart time 0 lies two seconds into
// the music).
class IMusicTimeProvider {
public:
    virtual ~IMusicTimeProvider() = default;
    virtual float Time() const = 0;
    // The music's time at an earlier moment of the frame loop's clock (an input event's stamp),
    // so a press between frames is judged when it happened. A provider that cannot look back
    // answers the present.
    virtual float TimeAt(double clockSeconds) const {
        (void)clockSeconds;
        return Time();
    }
};

}  // namespace Velmora::Presentation
