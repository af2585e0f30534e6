/*
 * Judges input times against a note's exact time. The public judgements share one basic step that
 * tries the windows from narrowest to widest, and the long-note ones adjust its answer for input
 * that comes early. No state changes between calls.
 */
#include "Velmora.Data/Score/UniformNoteScorer.h"

#include <utility>

namespace Velmora::Data {

UniformNoteScorer::UniformNoteScorer(PlayerScoreWindowSettings settings_) : settings(std::move(settings_)) {}

// Relies on the windows growing from Perfect to Bad; the limits themselves count as inside. With
// windows of 0.05, 0.1, 0.15 and 0.2 s and a note at 10 s, 9.7 is None, 9.82 Bad, 9.93 Great and
// 10.3 Miss.
NoteResult UniformNoteScorer::Score(const PlayerScoreWindow& window, float noteTime, float time) {
    if (time < noteTime - window.BadTime) {
        return NoteResult::None;
    }
    if (noteTime - window.PerfectTime <= time && time <= noteTime + window.PerfectTime) {
        return NoteResult::Perfect;
    }
    if (noteTime - window.GreatTime <= time && time <= noteTime + window.GreatTime) {
        return NoteResult::Great;
    }
    if (noteTime - window.GoodTime <= time && time <= noteTime + window.GoodTime) {
        return NoteResult::Good;
    }
    if (time <= noteTime + window.BadTime) {
        return NoteResult::Bad;
    }
    return NoteResult::Miss;
}

NoteResult UniformNoteScorer::ScoreTap(const INote& note, float time) const {
    return Score(settings.SingleNoteWindow, note.ExactTime(), time);
}

NoteResult UniformNoteScorer::ScoreFlick(const INote& note, float time) const {
    return Score(settings.SingleNoteWindow, note.ExactTime(), time);
}

NoteResult UniformNoteScorer::ScoreLongStart(const INote& note, float time) const {
    return Score(settings.SingleNoteWindow, note.ExactTime(), time);
}

NoteResult UniformNoteScorer::ScoreLongWP(const INote& note, float time) const {
    // Nothing is judged before the exact time, so only the late half of the windows applies.
    if (time < note.ExactTime()) {
        return NoteResult::None;
    }
    return Score(settings.SingleNoteWindow, note.ExactTime(), time);
}

NoteResult UniformNoteScorer::ScoreLongEnd(const INote& note, float time) const {
    const NoteResult result = Score(settings.LongNoteWindow, note.ExactTime(), time);
    // An end that comes too early for any window is final, so None becomes Miss.
    return result == NoteResult::None ? NoteResult::Miss : result;
}

}  // namespace Velmora::Data
