#pragma once

#include "Velmora.Domain/Score/INote.h"
#include "Velmora.Domain/Score/NoteResult.h"

namespace Velmora {

// Turns a note and a music time (seconds) into a judgement.
class INoteScorer {
public:
    virtual ~INoteScorer() = default;
    virtual NoteResult ScoreTap(const INote& note, float time) const = 0;
    virtual NoteResult ScoreFlick(const INote& note, float time) const = 0;
    virtual NoteResult ScoreLongStart(const INote& note, float time) const = 0;
    // None until the way point's exact time, however close the press.
    virtual NoteResult ScoreLongWP(const INote& note, float time) const = 0;
    // Never None: a release long before the end is a Miss.
    virtual NoteResult ScoreLongEnd(const INote& note, float time) const = 0;
};

}  // namespace Velmora
