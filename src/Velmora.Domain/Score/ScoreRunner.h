#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Velmora.Domain/Score/INoteScorer.h"
#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/InputResult.h"
#include "Velmora.Domain/Score/LaneInput.h"
#include "Velmora.Domain/Score/ScoreBasicMissCollecter.h"
#include "Velmora.Domain/Score/ScoreResult.h"
#include "Velmora.Domain/Score/TrackingNoteGroup.h"
#include "Velmora.Domain/Score/TrackingNoteGroupPool.h"

namespace Velmora {

// Judges one play. Taps, flicks and releases are judged when they arrive; held slides, lost
// fingers and passed notes once per frame in Tick, which reports every judgement since the last.
// Lanes are known by number only; lanes 0-2 and 3 and up form the two halves a held note may
// be kept alive from.
class ScoreRunner {
public:
    void InitScore(std::shared_ptr<IScore> score, std::shared_ptr<const INoteScorer> noteScorer);

    InputResult StartPressLane(int lane, float time);
    void RegisterPress(int lane, float time);
    void ReleasePressLane(int lane, float time);
    NoteResult StopPressLane(int lane, float time);
    InputResult FlickLane(int lane, float time, NoteDirection direction);
    void ChangePressLane(int from, int to, float time);
    // The judgements since the last tick, into the caller's list (emptied first). A list kept
    // from frame to frame is given room for every note of the chart on its first tick (each
    // note is reported once in a play), so ticking allocates nothing after that.
    void Tick(float time, std::vector<ScoreResult>& results);
    // The same into a new list, for callers that keep none (tools, tests).
    std::vector<ScoreResult> Tick(float time);
    // Notes of the chart: the most judgements a play reports.
    std::size_t NoteCount() const { return noteCount; }

    const std::vector<LaneInput>& RegisteredLanePress() const { return registeredLanePresses; }
    const std::vector<TrackingNoteGroupPtr>& TrackingLongNotes() const { return scoringTrackingNoteGroups; }
    const std::vector<TrackingNoteGroupPtr>& FollowedLongNotes() const { return trackingNoteGroups; }

private:
    void Judge(float time, std::vector<ScoreResult>& results);
    int LaneCount() const;
    bool IsLaneHeld(int lane) const;
    void RegisterNewPresses();
    void TransferLanes();
    void PickUpSlides(float time);
    void SettleFollowedGroups(float time, std::vector<ScoreResult>& results);
    void SettleWayPoints(float time, std::vector<ScoreResult>& results);
    void ReleaseLostFingers(float time);
    void RecordInputJudgements(std::vector<ScoreResult>& results);
    void SkipJudgedNotes();
    void ClearFrameInput();
    // A pass walks a copy of a holder list, since it removes holders as it goes; the pass
    // empties it when done, so that what it removed goes back to the pool at once.
    const std::vector<TrackingNoteGroupPtr>& SnapshotOf(const std::vector<TrackingNoteGroupPtr>& holders);

    std::shared_ptr<IScore> currentScore;
    std::shared_ptr<const INoteScorer> noteScorer;
    std::optional<ScoreBasicMissCollecter> basicMissCollecter;
    std::shared_ptr<TrackingNoteGroupPool> holderPool;
    std::size_t noteCount = 0;
    std::vector<LaneInput> registeredDownPresses;
    std::vector<LaneInput> registeredUpPresses;
    std::vector<LaneTransferInput> registerLaneTransfer;
    std::vector<LaneInput> registeredLanePresses;
    std::vector<INote*> preScoredNotes;
    // Followed groups: a note of theirs was hit and their end is not settled yet.
    std::vector<TrackingNoteGroupPtr> trackingNoteGroups;
    // Held groups: a finger is on them now.
    std::vector<TrackingNoteGroupPtr> scoringTrackingNoteGroups;
    // Scratch space reused every frame; like the lists above, given its room with the chart.
    std::vector<TrackingNoteGroupPtr> holderSnapshot;
    std::vector<const INote*> recordedNotes;
};

}  // namespace Velmora
