/*
 * Holds one chart note as plain values. The times are fixed by the constructor, the chart's
 * placement is filled in through setters that INote does not have, and the judgement is written
 * through SetResult. Code that holds only an INote can therefore judge the note but not move it.
 */
#pragma once

#include "Velmora.Domain/Score/INote.h"
#include "Velmora.Domain/Score/PlayerScoreWindow.h"

namespace Velmora {

class BasicNote final : public INote {
public:
    // The span is the window's Bad half-width on either side of the exact time.
    BasicNote(float exactTime, const PlayerScoreWindow& window);

    float StartTime() const override { return startTime; }
    float EndTime() const override { return endTime; }
    // Derived from the result, so the two cannot disagree; setting None would make the note
    // unjudged again.
    bool IsProcessed() const override { return result != NoteResult::None; }
    NoteDirection Direction() const override { return direction; }
    float ExactTime() const override { return exactTime; }
    int BeatNumber() const override { return beatNumber; }
    int LaneIndex() const override { return laneIndex; }
    NoteAttributes Attributes() const override { return attributes; }
    NoteResult Result() const override { return result; }
    int ViewGroup() const override { return viewGroup; }
    int LineNum() const override { return lineNum; }
    NoteResult SetResult(NoteResult value) override { return result = value; }

    void SetBeatNumber(int value) { beatNumber = value; }
    void SetLaneIndex(int value) { laneIndex = value; }
    void SetAttributes(NoteAttributes value) { attributes = value; }
    void SetViewGroup(int value) { viewGroup = value; }
    void SetLineNum(int value) { lineNum = value; }
    void SetDirection(NoteDirection value) { direction = value; }

private:
    int beatNumber = 0;
    float exactTime;
    // With the default window's 0.132 s, a note at 10 s spans 9.868 to 10.132.
    float startTime;
    float endTime;
    int laneIndex = 0;
    NoteAttributes attributes = NoteAttributes::None;
    int viewGroup = 0;
    int lineNum = 0;
    NoteDirection direction = NoteDirection::None;
    NoteResult result = NoteResult::None;
};

}  // namespace Velmora
