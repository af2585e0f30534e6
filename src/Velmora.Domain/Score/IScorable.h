#pragma once

namespace Velmora {

// The span, in music seconds, in which an object can be judged.
class IScorable {
public:
    virtual ~IScorable() = default;
    virtual float StartTime() const = 0;
    virtual float EndTime() const = 0;
};

}  // namespace Velmora
