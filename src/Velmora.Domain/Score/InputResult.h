#pragma once

#include "Velmora.Domain/Score/INoteGroup.h"
#include "Velmora.Domain/Score/NoteDirection.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

// The answer to a press or a flick.
struct InputResult {
    NoteResult Result = NoteResult::None;
    INoteGroup* Hit = nullptr;
    int ScoredNoteType = 0;  // number of notes in the hit group
    int ReleaseLaneIndex = 0;
    Velmora::NoteDirection NoteDirection = Velmora::NoteDirection::None;

    bool operator==(const InputResult&) const = default;
};

}  // namespace Velmora
