#pragma once

namespace Velmora {

// When a play's fever chance and fever come, in music seconds, and what triggers the fever.
struct FeverTimeInfo {
    bool IsFeverExist = false;
    float FeverChanceBeginTime = 0.0f;  // inclusive
    float FeverChanceEndTime = 0.0f;    // exclusive
    float FeverBeginTime = 0.0f;
    int NotesCount = 0;          // notes whose exact time lies in the chance
    int FeverRequiredCount = 0;  // Perfect judgements needed during the chance
    // Once the fever is triggered, notes from this chart line on score double.
    int FeverLineNumber = 0;

    bool operator==(const FeverTimeInfo&) const = default;
};

}  // namespace Velmora
