#pragma once

#include <unordered_map>
#include <vector>

#include "Velmora.Domain/Score/ILane.h"
#include "Velmora.Domain/Score/INoteGroup.h"
#include "Velmora.Domain/Score/IProcessNote.h"

namespace Velmora {

// One chart: lanes (the index is the lane number) and the groups that bind its notes.
class IScore {
public:
    using LookUp = std::unordered_map<const IProcessNote*, INoteGroup*>;

    virtual ~IScore() = default;
    virtual float BPM() const = 0;
    virtual const std::vector<ILane*>& Lanes() const = 0;
    virtual const std::vector<INoteGroup*>& LongNotes() const = 0;
    // Every note of the chart maps to the group that holds it.
    virtual const LookUp& LongNoteLookUp() const = 0;
};

}  // namespace Velmora
