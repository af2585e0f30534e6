/*
 * Turns a variant's fever beats into music seconds at the chart's tempo, then counts the lane
 * notes inside the chance and takes the required Perfects from that count.
 */
#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"

#include "Velmora.Domain/GameConst.h"

namespace Velmora {

FeverTimeInfo FeverTimeInfoTranslator::Translate(const IMstMusicStageVariant& variant, const IScore& score) {
    // At 120 BPM a beat lasts 0.5 s, so a chance from beat 16 begins at 8 s.
    const float secondsPerBeat = 1.0f / (score.BPM() / 60.0f);
    FeverTimeInfo info;
    info.IsFeverExist = variant.IsFeverExist();
    info.FeverChanceBeginTime = secondsPerBeat * static_cast<float>(variant.FeverChanceBeginBeatNumber());
    info.FeverChanceEndTime = secondsPerBeat * static_cast<float>(variant.FeverChanceEndBeatNumber());
    info.FeverBeginTime = secondsPerBeat * static_cast<float>(variant.FeverBeginBeatNumber());
    // The line of that beat on a grid of four lines per beat.
    info.FeverLineNumber = variant.FeverBeginBeatNumber() * 4;
    for (const ILane* lane : score.Lanes()) {
        for (const INote* note : lane->TapKeyTriggers()) {
            if (info.FeverChanceBeginTime <= note->ExactTime() && note->ExactTime() < info.FeverChanceEndTime) {
                ++info.NotesCount;
            }
        }
    }
    // Multiplied before dividing, so only the final fraction is dropped; no notes in the chance
    // gives a requirement of 0.
    info.FeverRequiredCount = info.NotesCount * GameConst::FeverRequiredPerfectPercentage / 100;
    return info;
}

}  // namespace Velmora
