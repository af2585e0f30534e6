/*
 * Binds notes it does not own into one group, with a cursor on the note that is judged next. The
 * span runs from the head's start to the last note's end.
 */
#pragma once

#include <vector>

#include "Velmora.Domain/Score/INoteGroup.h"

namespace Velmora {

class NoteGroup final : public INoteGroup {
public:
    // Head first, then the follow-up notes in chart order. Throws on an empty list.
    explicit NoteGroup(std::vector<INote*> notes);

    float StartTime() const override { return Start().StartTime(); }
    float EndTime() const override { return End().EndTime(); }
    INote& Start() const override { return *notes.front(); }
    INote& End() const override { return *notes.back(); }
    // Gives -1 for a single note and 0 for a long note.
    int WayPointCount() const override { return static_cast<int>(notes.size()) - 2; }
    const std::vector<INote*>& Notes() const override { return notes; }
    INote& Previous() const override;
    INote& Next() const override;
    // Leaves the cursor where it is; the caller moves on with Advance.
    NoteResult SetResult(NoteResult result) override { return Current().SetResult(result); }

    INote& Current() const override { return *notes[static_cast<std::size_t>(cursor)]; }
    bool Advance() override;
    void Reset() override { cursor = 0; }

private:
    // Stays within 0 and size - 1, which lets Current index unchecked.
    int cursor = 0;
    std::vector<INote*> notes;
};

}  // namespace Velmora
