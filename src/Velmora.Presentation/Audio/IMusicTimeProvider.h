#pragma once

namespace Velmora::Presentation {

// The play's music clock: seconds on the chart's time axis (chart time 0 lies two seconds into
// the music).
class IMusicTimeProvider {
public:
    virtual ~IMusicTimeProvider() = default;
    virtual float Time() const = 0;
};

}  // namespace Velmora::Presentation
