#include "Velmora.Domain/Score/ScoreRunner.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Velmora {
namespace {

// One frame at 60 fps: a slide that lost its finger is released as of the next frame.
constexpr float kLostFingerDelay = 0.016666668f;
// Lanes 0-2 form the left half, 3 and up the right half.
constexpr int kFirstRightLane = 3;
constexpr std::size_t kPressesPerLane = 8;

TrackingNoteGroupPtr FindHolder(const std::vector<TrackingNoteGroupPtr>& holders, const INoteGroup* group) {
    const auto it = std::find_if(holders.begin(), holders.end(),
                                 [group](const TrackingNoteGroupPtr& holder) { return holder->Notes == group; });
    return it == holders.end() ? nullptr : *it;
}

bool Contains(const std::vector<TrackingNoteGroupPtr>& holders, const INoteGroup* group) {
    return FindHolder(holders, group) != nullptr;
}

// Takes out this holder object only; another holder of the same group stays.
void RemoveHolder(std::vector<TrackingNoteGroupPtr>& holders, const TrackingNoteGroupPtr& holder) {
    const auto it = std::find(holders.begin(), holders.end(), holder);
    if (it != holders.end()) {
        holders.erase(it);
    }
}

void Report(const INote& note, std::vector<ScoreResult>& results) {
    results.push_back({note.LaneIndex(), note.Result(), note.Attributes(), note.LineNum()});
}

void AdvancePastInput(ILane& lane, const INote& laneNote, NoteResult result) {
    // A Miss leaves the group unfollowed, so a lane note of it that the input did not judge
    // (the end of a long note whose head passed in another lane during a long frame) would
    // never be judged once the lane had moved past it. It stays for the miss collector.
    if (result == NoteResult::Miss && !laneNote.IsProcessed()) {
        return;
    }
    lane.Advance();
}

}  // namespace

void ScoreRunner::InitScore(std::shared_ptr<IScore> score, std::shared_ptr<const INoteScorer> scorer) {
    if (!score || !scorer) {
        throw std::invalid_argument("a score runner needs a chart and a note scorer");
    }
    // Whatever a previous chart left held, followed or pending points into that chart's notes.
    registeredDownPresses.clear();
    registeredUpPresses.clear();
    registerLaneTransfer.clear();
    registeredLanePresses.clear();
    preScoredNotes.clear();
    trackingNoteGroups.clear();
    scoringTrackingNoteGroups.clear();
    currentScore = std::move(score);
    noteScorer = std::move(scorer);
    basicMissCollecter.emplace(currentScore, noteScorer);
    // Every list gets its room now, so judging allocates nothing during the play. A group has
    // at most one followed and one held holder; each note is judged once.
    const std::size_t groups = currentScore->LongNotes().size();
    noteCount = currentScore->LongNoteLookUp().size();
    holderPool = TrackingNoteGroupPool::Create(2 * groups);
    trackingNoteGroups.reserve(groups);
    scoringTrackingNoteGroups.reserve(groups);
    holderSnapshot.reserve(groups);
    preScoredNotes.reserve(noteCount);
    recordedNotes.reserve(noteCount);
    // Room for a few presses, releases and transfers per lane in one frame; more grow the lists.
    const std::size_t presses = kPressesPerLane * currentScore->Lanes().size();
    registeredDownPresses.reserve(presses);
    registeredUpPresses.reserve(presses);
    registerLaneTransfer.reserve(presses);
    registeredLanePresses.reserve(presses);
    for (ILane* lane : currentScore->Lanes()) {
        lane->Reset();
    }
}

int ScoreRunner::LaneCount() const {
    return currentScore ? static_cast<int>(currentScore->Lanes().size()) : 0;
}

bool ScoreRunner::IsLaneHeld(int lane) const {
    return std::any_of(registeredLanePresses.begin(), registeredLanePresses.end(),
                       [lane](const LaneInput& held) { return held.id == lane; });
}

InputResult ScoreRunner::StartPressLane(int lane, float time) {
    // The input layer only sends lanes of the chart; anything else judges nothing.
    if (lane < 0 || lane >= LaneCount()) {
        return {};
    }
    ILane& pressed = *currentScore->Lanes()[static_cast<std::size_t>(lane)];
    INote* current = pressed.Current();
    if (current == nullptr) {
        return {};
    }
    INoteGroup& group = *currentScore->LongNoteLookUp().at(current);
    INote& note = group.Current();
    NoteResult result = NoteResult::None;
    // Flick notes are judged only by flicks.
    if (note.Direction() == NoteDirection::None && !note.IsProcessed()) {
        result = noteScorer->ScoreTap(note, time);
    }
    if (result != NoteResult::None) {
        note.SetResult(result);
        preScoredNotes.push_back(&note);
        AdvancePastInput(pressed, *current, result);
        group.Advance();
    }
    return {result, &group, static_cast<int>(group.size()), group.End().LaneIndex(), note.Direction()};
}

void ScoreRunner::RegisterPress(int lane, float time) {
    const bool pending = std::any_of(registeredDownPresses.begin(), registeredDownPresses.end(),
                                     [&](const LaneInput& press) { return press.id == lane && press.time >= time; });
    if (!pending) {
        registeredDownPresses.push_back({lane, time});
    }
}

void ScoreRunner::ReleasePressLane(int lane, float time) {
    registeredUpPresses.push_back({lane, time});
}

NoteResult ScoreRunner::StopPressLane(int lane, float time) {
    const auto it =
        std::find_if(scoringTrackingNoteGroups.begin(), scoringTrackingNoteGroups.end(),
                     [lane](const TrackingNoteGroupPtr& held) { return held->Notes->Current().LaneIndex() == lane; });
    if (it == scoringTrackingNoteGroups.end()) {
        return NoteResult::None;
    }
    const TrackingNoteGroupPtr holder = *it;
    INoteGroup& group = *holder->Notes;
    if (&group.Current() == &group.Start()) {
        group.Advance();
    }
    INote& note = group.Current();
    if (note.IsProcessed()) {
        return NoteResult::None;
    }
    // The release is judged against the group's end even while a way point is current.
    NoteResult result = NoteResult::None;
    if (note.Direction() == NoteDirection::None) {
        result = noteScorer->ScoreLongEnd(group.End(), time);
    }
    const NoteResult set = note.SetResult(result == NoteResult::None ? NoteResult::Miss : result);
    preScoredNotes.push_back(&note);
    group.Advance();
    RemoveHolder(scoringTrackingNoteGroups, holder);
    if (&note == &group.End()) {
        RemoveHolder(trackingNoteGroups, holder);
    }
    return set;
}

InputResult ScoreRunner::FlickLane(int lane, float time, NoteDirection /*direction*/) {
    if (lane < 0 || lane >= LaneCount()) {
        return {};
    }
    ILane& flicked = *currentScore->Lanes()[static_cast<std::size_t>(lane)];
    INote* current = flicked.Current();
    // Any flick judges an Up note; Left and Right notes are judged by no flick.
    if (current == nullptr || current->Direction() != NoteDirection::Up) {
        return {};
    }
    INoteGroup& group = *currentScore->LongNoteLookUp().at(current);
    const TrackingNoteGroupPtr holder = FindHolder(scoringTrackingNoteGroups, &group);
    INote& note = group.Current();
    if (note.IsProcessed()) {
        return {};
    }
    const NoteResult result = noteScorer->ScoreFlick(note, time);
    if (result != NoteResult::None) {
        group.Advance();
        note.SetResult(result);
        preScoredNotes.push_back(&note);
        AdvancePastInput(flicked, *current, result);
        if (holder) {
            RemoveHolder(scoringTrackingNoteGroups, holder);
            if (&note == &group.End()) {
                RemoveHolder(trackingNoteGroups, holder);
            }
        }
    }
    return {result, &group, static_cast<int>(group.size()), lane, note.Direction()};
}

void ScoreRunner::ChangePressLane(int from, int to, float time) {
    if (from != to) {
        LaneTransferInput transfer;
        transfer.id = from;
        transfer.time = time;
        transfer.NewLane = to;
        registerLaneTransfer.push_back(transfer);
    }
}

void ScoreRunner::Tick(float time, std::vector<ScoreResult>& results) {
    results.clear();
    if (results.capacity() < noteCount) {
        results.reserve(noteCount);
    }
    Judge(time, results);
}

std::vector<ScoreResult> ScoreRunner::Tick(float time) {
    std::vector<ScoreResult> results;
    Judge(time, results);
    return results;
}

void ScoreRunner::Judge(float time, std::vector<ScoreResult>& results) {
    if (!currentScore) {
        return;
    }
    RegisterNewPresses();
    TransferLanes();
    PickUpSlides(time);
    SettleFollowedGroups(time, results);
    SettleWayPoints(time, results);
    ReleaseLostFingers(time);
    RecordInputJudgements(results);
    basicMissCollecter->Collect(time, results, scoringTrackingNoteGroups);
    SkipJudgedNotes();
    ClearFrameInput();
    preScoredNotes.clear();
}

void ScoreRunner::RegisterNewPresses() {
    const int laneCount = LaneCount();
    for (const LaneInput& press : registeredDownPresses) {
        // Negative lanes are no lanes either: kept, they would count as a held left half.
        if (press.id >= 0 && press.id < laneCount && !IsLaneHeld(press.id)) {
            registeredLanePresses.push_back(press);
        }
    }
}

void ScoreRunner::TransferLanes() {
    for (const LaneTransferInput& transfer : registerLaneTransfer) {
        registeredLanePresses.push_back({transfer.NewLane, transfer.time});
        // Released a hair after the press on the new lane, so the clearing step keeps the new lane.
        registeredUpPresses.push_back({transfer.id, transfer.time + std::numeric_limits<float>::denorm_min()});
    }
}

void ScoreRunner::PickUpSlides(float time) {
    const auto& lanes = currentScore->Lanes();
    for (int i = 0; i < LaneCount(); ++i) {
        if (!IsLaneHeld(i)) {
            continue;
        }
        ILane& lane = *lanes[static_cast<std::size_t>(i)];
        INote* current = lane.Current();
        if (current == nullptr) {
            continue;
        }
        INoteGroup& group = *currentScore->LongNoteLookUp().at(current);
        INote& note = group.Current();
        const bool catchable = group.size() >= 3 && time <= current->EndTime() && time >= note.ExactTime() &&
                               &note != &group.Start() && &note != &group.End() && !note.IsProcessed() &&
                               !Contains(scoringTrackingNoteGroups, &group);
        if (!catchable) {
            continue;
        }
        note.SetResult(NoteResult::Perfect);
        group.Advance();
        lane.Advance();
        TrackingNoteGroupPtr holder = FindHolder(trackingNoteGroups, &group);
        if (!holder) {
            holder = holderPool->Make(group);
            trackingNoteGroups.push_back(holder);
        }
        scoringTrackingNoteGroups.push_back(holder);
        preScoredNotes.push_back(&note);
    }
}

const std::vector<TrackingNoteGroupPtr>& ScoreRunner::SnapshotOf(const std::vector<TrackingNoteGroupPtr>& holders) {
    holderSnapshot.assign(holders.begin(), holders.end());
    return holderSnapshot;
}

void ScoreRunner::SettleFollowedGroups(float time, std::vector<ScoreResult>& results) {
    const auto& followed = SnapshotOf(trackingNoteGroups);
    for (const TrackingNoteGroupPtr& holder : followed) {
        if (!(holder->Notes->EndTime() < time)) {
            continue;
        }
        for (INote* note : *holder->Notes) {
            SetMiss(*note, results);
        }
        // Every held holder of the group goes, not only this one: a second holder made while
        // this one was followed but not held would otherwise stay held for the rest of the
        // play and take the releases of later notes in its lane.
        INoteGroup* group = holder->Notes;
        std::erase_if(scoringTrackingNoteGroups,
                      [group](const TrackingNoteGroupPtr& held) { return held->Notes == group; });
        RemoveHolder(trackingNoteGroups, holder);
    }
    holderSnapshot.clear();
}

void ScoreRunner::SettleWayPoints(float time, std::vector<ScoreResult>& results) {
    const auto& held = SnapshotOf(scoringTrackingNoteGroups);
    for (const TrackingNoteGroupPtr& holder : held) {
        INoteGroup& group = *holder->Notes;
        INote& note = group.Current();
        if (&note == &group.End() || noteScorer->ScoreLongWP(note, time) == NoteResult::None || note.IsProcessed()) {
            continue;
        }
        if (IsLaneHeld(note.LaneIndex())) {
            note.SetResult(NoteResult::Perfect);
            Report(note, results);
        } else {
            note.SetResult(NoteResult::Miss);
            Report(note, results);
            RemoveHolder(scoringTrackingNoteGroups, holder);
        }
        group.Advance();
    }
    holderSnapshot.clear();
}

void ScoreRunner::ReleaseLostFingers(float time) {
    const float releaseTime = time + kLostFingerDelay;
    const bool leftHeld = std::any_of(registeredLanePresses.begin(), registeredLanePresses.end(),
                                      [](const LaneInput& press) { return press.id < kFirstRightLane; });
    const bool rightHeld = std::any_of(registeredLanePresses.begin(), registeredLanePresses.end(),
                                       [](const LaneInput& press) { return press.id >= kFirstRightLane; });
    const auto& held = SnapshotOf(scoringTrackingNoteGroups);
    for (const TrackingNoteGroupPtr& holder : held) {
        const int lane = holder->Notes->Current().LaneIndex();
        if ((lane >= 0 && lane < kFirstRightLane && !leftHeld) || (lane >= kFirstRightLane && !rightHeld)) {
            StopPressLane(lane, releaseTime);
        }
    }
    holderSnapshot.clear();
}

void ScoreRunner::RecordInputJudgements(std::vector<ScoreResult>& results) {
    recordedNotes.clear();
    for (INote* note : preScoredNotes) {
        if (std::find(recordedNotes.begin(), recordedNotes.end(), note) != recordedNotes.end()) {
            continue;
        }
        recordedNotes.push_back(note);
        if (note->Result() > NoteResult::Miss) {
            INoteGroup* group = currentScore->LongNoteLookUp().at(note);
            const bool held = Contains(scoringTrackingNoteGroups, group);
            const bool followed = Contains(trackingNoteGroups, group);
            // One new holder goes into whichever lists lack the group.
            if (!held || !followed) {
                const TrackingNoteGroupPtr holder = holderPool->Make(*group);
                if (!held) {
                    scoringTrackingNoteGroups.push_back(holder);
                }
                if (!followed) {
                    trackingNoteGroups.push_back(holder);
                }
            }
        }
        Report(*note, results);
    }
}

void ScoreRunner::SkipJudgedNotes() {
    for (ILane* lane : currentScore->Lanes()) {
        while (lane->Current() != nullptr && lane->Current()->IsProcessed()) {
            lane->Advance();
        }
    }
}

void ScoreRunner::ClearFrameInput() {
    for (const LaneInput& up : registeredUpPresses) {
        const bool pressedAgain =
            std::any_of(registeredDownPresses.begin(), registeredDownPresses.end(),
                        [&up](const LaneInput& down) { return down.id == up.id && down.time > up.time; });
        if (!pressedAgain) {
            std::erase_if(registeredLanePresses, [&up](const LaneInput& held) { return held.id == up.id; });
        }
    }
    registeredDownPresses.clear();
    registeredUpPresses.clear();
    registerLaneTransfer.clear();
}

}  // namespace Velmora
