/*
 * Translates pointers on lanes into calls on the music score use case, at the music time of each
 * event. StartPress tries the pressed lane, then its neighbours, and remembers a touch in
 * registeredLanes_ when it hit a note that goes on being held. ChangePress, EndPress and FlickUp
 * look there to move or finish that note, and ReleaseAllTouches empties the list. Lanes are also
 * registered as pressed and released apart from any note hit.
 */
#include "Velmora.Presentation/Play/Input/InputPresenter.h"

#include <limits>

namespace Velmora::Presentation {

namespace {

// Releases go out a hair after the press time: the smallest positive float, which only changes a
// time of 0 (a release at the exact press time of a chart's first instant still comes after it).
float ReleaseTime(float t) {
    return t + std::numeric_limits<float>::denorm_min();
}

}  // namespace

InputPresenter::InputPresenter(IMusicScoreUseCase& musicScoreUseCase, const IMusicTimeProvider& musicTime,
                               ILaneEffectPlayable& laneEffect, IPlayingSEPlayable& soundEffects)
    : musicScore_(musicScoreUseCase), musicTime_(musicTime), laneEffect_(laneEffect), soundEffects_(soundEffects) {
    registeredLanes_.reserve(ReservedTouches);
}

// The pointer aims into registeredLanes_ and is invalid once a touch is added or removed.
TouchResult* InputPresenter::FindTouch(int id) {
    for (TouchResult& touch : registeredLanes_) {
        if (touch.InputPointer.Id == id) return &touch;
    }
    return nullptr;
}

void InputPresenter::RemoveTouch(const TouchResult* touch) {
    registeredLanes_.erase(registeredLanes_.begin() + (touch - registeredLanes_.data()));
}

void InputPresenter::StartPress(const InputPointer& inputPointer) {
    const float t = MusicTime(inputPointer);
    InputResult result = musicScore_.StartPressLane(inputPointer.LaneIndex, t);
    musicScore_.RegisterPressLane(inputPointer.LaneIndex, t);
    // The neighbours count as pressed even if the note is hit on the lane itself; EndPress
    // releases the same set.
    for (const int neighbor : inputPointer.NeighborLanes) musicScore_.RegisterPressLane(neighbor, t);

    int hitLane = inputPointer.LaneIndex;
    if (result.Result == NoteResult::None) {
        bool hit = false;
        // The first neighbour with a result wins, so one press hits at most one lane. Pressing
        // lane 1 with neighbours 0 and 2 while only lane 2 has a note gives None, None, then a
        // hit, and hitLane becomes 2.
        for (const int neighbor : inputPointer.NeighborLanes) {
            result = musicScore_.StartPressLane(neighbor, t);
            if (result.Result != NoteResult::None) {
                hitLane = neighbor;
                hit = true;
                break;
            }
        }
        if (!hit) {
            laneEffect_.LaneEffect(inputPointer.LaneIndex);
            // A press that met only a flick note stays silent: the flick is what it wants.
            if (result.NoteDirection == NoteDirection::None) soundEffects_.PlayTap();
            return;
        }
    }
    if (result.ScoredNoteType > 1 && result.Hit != nullptr) {
        // Stored under the lane that was hit, not the one pressed, because EndPress picks held
        // notes by the half this lane lies in.
        registeredLanes_.push_back({InputPointer(inputPointer.Id, hitLane), result.Hit, result.ReleaseLaneIndex});
    }
    laneEffect_.LaneEffect(hitLane);
}

void InputPresenter::ChangePress(const InputPointer& from, const InputPointer& to) {
    const float t = MusicTime(to);
    const auto inFrom = [&](int lane) { return lane == from.LaneIndex || from.NeighborLanes.Contains(lane); };
    const auto inTo = [&](int lane) { return lane == to.LaneIndex || to.NeighborLanes.Contains(lane); };
    // Only the difference between the two sets changes. Moving from lane 1 with neighbours 0 and 2
    // to lane 2 with neighbours 1 and 3 releases 0 and registers 3, while 1 and 2 stay pressed
    // without a break.
    if (!inTo(from.LaneIndex)) musicScore_.ReleasePressLane(from.LaneIndex, ReleaseTime(t));
    for (const int lane : from.NeighborLanes) {
        if (!inTo(lane)) musicScore_.ReleasePressLane(lane, ReleaseTime(t));
    }
    if (!inFrom(to.LaneIndex)) musicScore_.RegisterPressLane(to.LaneIndex, t);
    for (const int lane : to.NeighborLanes) {
        if (!inFrom(lane)) musicScore_.RegisterPressLane(lane, t);
    }

    TouchResult* touch = FindTouch(from.Id);
    // Only a slide follows the finger; another held note keeps the lane it was hit on.
    if (touch == nullptr || !touch->HoldsSlide()) return;
    touch->InputPointer.LaneIndex = to.LaneIndex;
    touch->InputPointer.Id = to.Id;
}

void InputPresenter::EndPress(const InputPointer& inputPointer) {
    const float t = ReleaseTime(MusicTime(inputPointer));
    // One finger lifted ends every held note of its half, whichever finger held it.
    for (std::size_t i = 0; i < registeredLanes_.size();) {
        const TouchResult& touch = registeredLanes_[i];
        // A finger lifted from lane 0 ends a note held on lane 2 but leaves one on lane 3.
        if (!SameHalf(touch.InputPointer.LaneIndex, inputPointer.LaneIndex)) {
            ++i;
            continue;
        }
        INoteGroup& notes = *touch.Notes;
        musicScore_.StopPressLane(notes.Current().LaneIndex(), t);
        musicScore_.StopPressLane(notes.Next().LaneIndex(), t);
        musicScore_.ReleasePressLane(notes.Current().LaneIndex(), t);
        // The next touch moves into slot i, so i is not advanced here.
        registeredLanes_.erase(registeredLanes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    musicScore_.StopPressLane(inputPointer.LaneIndex, t);
    musicScore_.ReleasePressLane(inputPointer.LaneIndex, t);
    for (const int neighbor : inputPointer.NeighborLanes) {
        musicScore_.StopPressLane(neighbor, t);
        musicScore_.ReleasePressLane(neighbor, t);
    }
}

void InputPresenter::FlickUp(const InputPointer& inputPointer) {
    const float t = MusicTime(inputPointer);
    TouchResult* touch = FindTouch(inputPointer.Id);
    if (touch != nullptr && touch->HoldsSlide()) {
        INoteGroup& notes = *touch->Notes;
        // Comparing addresses asks whether the slide has reached its last note; only then can an
        // upward flick finish it.
        if (notes.End().Direction() == NoteDirection::Up && &notes.Current() == &notes.End()) {
            const int lane = touch->LastLaneIndex;
            if (musicScore_.FlickUpLane(lane, t).Result != NoteResult::None) {
                musicScore_.StopPressLane(lane, t);
                // Removed only when the flick scored; otherwise the touch stays for another flick
                // or the lift to end.
                RemoveTouch(touch);
            }
        }
    }
    musicScore_.FlickUpLane(inputPointer.LaneIndex, t);
    for (const int neighbor : inputPointer.NeighborLanes) musicScore_.FlickUpLane(neighbor, t);
}

void InputPresenter::FlickLeft(int index) {
    // Sideways flicks carry no pointer and so no event time; they are judged at the music time of
    // the call.
    musicScore_.FlickLeftLane(index, musicTime_.Time());
}

void InputPresenter::FlickRight(int index) {
    musicScore_.FlickRightLane(index, musicTime_.Time());
}

void InputPresenter::ReleaseAllTouches() {
    const float t = ReleaseTime(musicTime_.Time());
    // One time, read once, serves all the touches, so they are let go at the same moment.
    for (const TouchResult& touch : registeredLanes_) musicScore_.ReleasePressLane(touch.InputPointer.LaneIndex, t);
    registeredLanes_.clear();
}

}  // namespace Velmora::Presentation
