#pragma once

#include <cstddef>
#include <vector>

#include "Velmora.Domain/Score/INote.h"
#include "Velmora.Domain/Score/IScorable.h"

namespace Velmora {

// A head note and the notes that follow it. One note is a tap or flick, two a long note,
// three or more a slide whose inner notes are way points. The group is also a cursor over
// its notes; enumerating it ignores the cursor.
class INoteGroup : public IScorable {
public:
    virtual INote& Start() const = 0;
    virtual INote& End() const = 0;
    virtual int WayPointCount() const = 0;
    virtual const std::vector<INote*>& Notes() const = 0;
    virtual INote& Previous() const = 0;
    virtual INote& Next() const = 0;
    virtual NoteResult SetResult(NoteResult result) = 0;

    virtual INote& Current() const = 0;
    // Moves on unless the cursor is on End; answers whether it moved.
    virtual bool Advance() = 0;
    virtual void Reset() = 0;

    std::size_t size() const { return Notes().size(); }
    auto begin() const { return Notes().begin(); }
    auto end() const { return Notes().end(); }
};

}  // namespace Velmora
