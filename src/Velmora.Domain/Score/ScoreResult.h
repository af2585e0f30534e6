#pragma once

#include "Velmora.Domain/Score/NoteAttributes.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

// One judgement as a tick reports it.
struct ScoreResult {
    int Index = 0;  // lane of the judged note
    NoteResult Result = NoteResult::None;
    NoteAttributes Attributes = NoteAttributes::None;
    int LineNumber = 0;

    bool operator==(const ScoreResult&) const = default;
};

}  // namespace Velmora
