#pragma once

#include "Velmora.Domain/Score/IProcessNote.h"
#include "Velmora.Domain/Score/NoteAttributes.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

class INote : public IProcessNote {
public:
    virtual float ExactTime() const = 0;
    virtual int BeatNumber() const = 0;
    virtual int LaneIndex() const = 0;
    virtual NoteAttributes Attributes() const = 0;
    virtual NoteResult Result() const = 0;
    // Notes on the same chart line share a view group; the play view links them with a bar.
    virtual int ViewGroup() const = 0;
    virtual int LineNum() const = 0;
    // No guard against a second judgement: callers check IsProcessed where it matters.
    virtual NoteResult SetResult(NoteResult result) = 0;
};

}  // namespace Velmora
