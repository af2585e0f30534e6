#pragma once

#include "Velmora.Domain/Score/INoteScorer.h"
#include "Velmora.Domain/Score/PlayerScoreWindow.h"
#include "Velmora.Domain/Score/PlayerScoreWindowSettings.h"

namespace Velmora::Data {

// Judges by distance from the exact time alone, early and late alike.
class UniformNoteScorer final : public INoteScorer {
public:
    explicit UniformNoteScorer(PlayerScoreWindowSettings settings = {});

    NoteResult ScoreTap(const INote& note, float time) const override;
    NoteResult ScoreFlick(const INote& note, float time) const override;
    NoteResult ScoreLongStart(const INote& note, float time) const override;
    NoteResult ScoreLongWP(const INote& note, float time) const override;
    NoteResult ScoreLongEnd(const INote& note, float time) const override;

    // The basic judgement: None while too early, Miss once the Bad window has closed.
    static NoteResult Score(const PlayerScoreWindow& window, float noteTime, float time);

    const PlayerScoreWindowSettings& Settings() const { return settings; }

private:
    PlayerScoreWindowSettings settings;
};

}  // namespace Velmora::Data
