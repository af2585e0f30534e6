#include "Velmora.Domain/Score/ScoreBasicMissCollecter.h"

#include <algorithm>

namespace Velmora {

void SetMiss(INote& note, std::vector<ScoreResult>& results) {
    if (note.IsProcessed()) {
        return;
    }
    note.SetResult(NoteResult::Miss);
    results.push_back({note.LaneIndex(), NoteResult::Miss, note.Attributes(), note.LineNum()});
}

ScoreBasicMissCollecter::ScoreBasicMissCollecter(std::shared_ptr<IScore> score_,
                                                 std::shared_ptr<const INoteScorer> noteScorer_)
    : score(std::move(score_)),
      laneCount(static_cast<int>(score->Lanes().size())),
      noteScorer(std::move(noteScorer_)) {}

void ScoreBasicMissCollecter::Collect(float time, std::vector<ScoreResult>& results,
                                      std::vector<TrackingNoteGroupPtr>& heldGroups) const {
    const auto& lookUp = score->LongNoteLookUp();
    for (int i = 0; i < laneCount; ++i) {
        ILane& lane = *score->Lanes()[static_cast<std::size_t>(i)];
        for (INote* current = lane.Current(); current != nullptr; current = lane.Current()) {
            if (noteScorer->ScoreTap(*current, time) != NoteResult::Miss || current->IsProcessed()) {
                break;
            }
            if (!ProcessLongNote(*lookUp.at(current), time, results, heldGroups)) {
                break;
            }
            // The group step judges the group's current note, which is not this lane's note when
            // the group visits a lower lane later on (a slide passed within one long frame).
            // The lane stays on its note until the group's cursor has reached and judged it;
            // each step moves that cursor on, so this ends within the group's size.
            if (current->IsProcessed()) {
                lane.Advance();
            }
        }
    }
}

bool ScoreBasicMissCollecter::ProcessLongNote(INoteGroup& group, float time, std::vector<ScoreResult>& results,
                                              std::vector<TrackingNoteGroupPtr>& heldGroups) const {
    SetMiss(group.Current(), results);
    if (group.size() == 1) {
        return true;
    }
    INote& end = group.End();
    if (group.WayPointCount() == 0) {
        // The end of a long note whose head passed unhit goes with it while the end's window
        // is still closed; once that window is open it waits until it has passed.
        if (noteScorer->ScoreLongEnd(end, time) != NoteResult::Miss) {
            return false;
        }
        SetMiss(end, results);
    }
    const bool onEnd = &group.Current() == &end;
    if (group.WayPointCount() > 0 && !onEnd) {
        std::erase_if(heldGroups, [&group](const TrackingNoteGroupPtr& held) { return held->Notes == &group; });
    }
    if (onEnd) {
        if (noteScorer->ScoreLongEnd(end, time) != NoteResult::Miss) {
            return false;
        }
        for (INote* note : group) {
            SetMiss(*note, results);
        }
        return true;
    }
    group.Advance();
    return true;
}

}  // namespace Velmora
