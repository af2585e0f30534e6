#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Score/INoteScorer.h"
#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/ScoreResult.h"
#include "Velmora.Domain/Score/TrackingNoteGroup.h"

namespace Velmora {

// Reports Miss for the notes that passed unhit, lane by lane, and settles the groups they belong to.
class ScoreBasicMissCollecter {
public:
    ScoreBasicMissCollecter(std::shared_ptr<IScore> score, std::shared_ptr<const INoteScorer> noteScorer);

    void Collect(float time, std::vector<ScoreResult>& results, std::vector<TrackingNoteGroupPtr>& heldGroups) const;

private:
    // Answers whether the lane may move on past the group's note.
    bool ProcessLongNote(INoteGroup& group, float time, std::vector<ScoreResult>& results,
                         std::vector<TrackingNoteGroupPtr>& heldGroups) const;

    std::shared_ptr<IScore> score;
    int laneCount;
    std::shared_ptr<const INoteScorer> noteScorer;
};

// Sets Miss on an unjudged note and reports it.
void SetMiss(INote& note, std::vector<ScoreResult>& results);

}  // namespace Velmora
