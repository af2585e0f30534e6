/*
 * Keeps the cursor inside a list that is never empty, so looking around it cannot run off either
 * end.
 */
#include "Velmora.Domain/Score/NoteGroup.h"

#include <algorithm>
#include <stdexcept>

namespace Velmora {

NoteGroup::NoteGroup(std::vector<INote*> notes_) : notes(std::move(notes_)) {
    if (notes.empty()) {
        throw std::invalid_argument("a note group needs at least one note");
    }
}

INote& NoteGroup::Previous() const {
    const int last = static_cast<int>(notes.size()) - 1;
    // On the head this answers the head itself, as Next answers the end on the end.
    return *notes[static_cast<std::size_t>(std::clamp(cursor - 1, 0, last))];
}

INote& NoteGroup::Next() const {
    const int last = static_cast<int>(notes.size()) - 1;
    return *notes[static_cast<std::size_t>(std::clamp(cursor + 1, 0, last))];
}

bool NoteGroup::Advance() {
    // Input handling advances after judging even the last note, so the cursor has to stay there.
    if (cursor >= static_cast<int>(notes.size()) - 1) {
        return false;
    }
    ++cursor;
    return true;
}

}  // namespace Velmora
