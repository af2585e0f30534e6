#pragma once

#include <vector>

#include "Velmora.Domain/Score/INote.h"

namespace Velmora {

// A cursor over one lane's notes in the order their Bad windows open.
class ILane {
public:
    virtual ~ILane() = default;
    virtual const std::vector<INote*>& TapKeyTriggers() const = 0;
    virtual void SetTapKeyTriggers(std::vector<INote*> notes) = 0;
    // Null once the lane is exhausted (or before the first Reset).
    virtual INote* Current() const = 0;
    virtual void Advance() = 0;
    virtual void Reset() = 0;
};

}  // namespace Velmora
