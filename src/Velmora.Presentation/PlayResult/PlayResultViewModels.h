/*
 * Carries the play's outcome to the result screens as plain data. The screen's controller reads
 * the main model through a const interface, while whoever builds it writes the public fields of
 * the concrete class. The two unlock structs are separate and serve the notices. Nothing here
 * computes or checks anything, so values that depend on each other must already agree when they
 * are filled in.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/GameDifficulty.h"
#include "Velmora.Domain/Entities/ScoreRank.h"
#include "Velmora.Domain/Rules/RatingBaseScore.h"

namespace Velmora::Presentation {

// What the result screen shows, filled once from the play's result.
class IPlayResultViewModel {
public:
    virtual ~IPlayResultViewModel() = default;
    virtual const std::string& MusicTitle() const = 0;
    virtual const std::string& MusicArtPath() const = 0;
    virtual GameDifficulty Difficulty() const = 0;
    virtual int Score() const = 0;
    virtual int PerfectCount() const = 0;
    virtual int GreatCount() const = 0;
    virtual int GoodCount() const = 0;
    virtual int BadCount() const = 0;
    virtual int MissCount() const = 0;
    virtual int MaxComboCount() const = 0;
    // The return type is qualified because inside the class the bare name means this method.
    virtual Velmora::ScoreRank ScoreRank() const = 0;
    virtual const std::string& CharacterImagePath() const = 0;
    virtual const std::string& CharacterMessage() const = 0;
    // A sequence played to its end adds experience by these thresholds, while a skip uses
    // ScoreRank(). The two must agree, or both ways would end at different numbers.
    virtual const Velmora::RatingBaseScore& RatingBaseScore() const = 0;
    // On the same scale as the rank numbers 1 to 5; 0 means that even the first icon is new.
    virtual int PreviousRank() const = 0;
    virtual bool UpdateComboCount() const = 0;
    // A flag, not a count: true announces a new record.
    virtual bool UpdateScoreCount() const = 0;
    // The value before this play. The screen adds the gain itself, so a total that already
    // includes it would be counted twice.
    virtual int CharacterPreviousExp() const = 0;
    virtual int UserPreviousExp() const = 0;
    virtual bool IsFullCombo() const = 0;
    // Chooses the badge only when IsFullCombo() is true as well; otherwise both badges are hidden.
    virtual bool AllFantastic() const = 0;
    // When true, the buttons wait until the delegate reports that all notices have been
    // dispatched; when false they appear as the sequence ends.
    virtual bool UnlockNeeded() const = 0;
};

// The strings and thresholds are returned by reference to the fields, so the model must outlive
// any reference taken from it, and a later write to a field shows through.
class PlayResultViewModel final : public IPlayResultViewModel {
public:
    const std::string& MusicTitle() const override { return musicTitle; }
    const std::string& MusicArtPath() const override { return musicArtPath; }
    GameDifficulty Difficulty() const override { return difficulty; }
    int Score() const override { return score; }
    int PerfectCount() const override { return perfectCount; }
    int GreatCount() const override { return greatCount; }
    int GoodCount() const override { return goodCount; }
    int BadCount() const override { return badCount; }
    int MissCount() const override { return missCount; }
    int MaxComboCount() const override { return maxComboCount; }
    Velmora::ScoreRank ScoreRank() const override { return scoreRank; }
    const std::string& CharacterImagePath() const override { return characterImagePath; }
    const std::string& CharacterMessage() const override { return characterMessage; }
    const Velmora::RatingBaseScore& RatingBaseScore() const override { return ratingBaseScore; }
    int PreviousRank() const override { return previousRank; }
    bool UpdateComboCount() const override { return updateComboCount; }
    bool UpdateScoreCount() const override { return updateScoreCount; }
    int CharacterPreviousExp() const override { return characterPreviousExp; }
    int UserPreviousExp() const override { return userPreviousExp; }
    bool IsFullCombo() const override { return isFullCombo; }
    bool AllFantastic() const override { return allFantastic; }
    bool UnlockNeeded() const override { return unlockNeeded; }

    std::string musicTitle;
    std::string musicArtPath;
    GameDifficulty difficulty = GameDifficulty::Normal;
    int score = 0;
    int perfectCount = 0;
    int greatCount = 0;
    int goodCount = 0;
    int badCount = 0;
    int missCount = 0;
    int maxComboCount = 0;
    // An unfilled model describes an F play with no score, no badges and no unlocks.
    Velmora::ScoreRank scoreRank = Velmora::ScoreRank::F;
    std::string characterImagePath;
    std::string characterMessage;
    Velmora::RatingBaseScore ratingBaseScore;
    int previousRank = 0;
    bool updateComboCount = false;
    bool updateScoreCount = false;
    int characterPreviousExp = 0;
    int userPreviousExp = 0;
    bool isFullCombo = false;
    bool allFantastic = false;
    bool unlockNeeded = false;
};

// A character variant the play unlocked, as its notice shows it.
struct PlayResultUnlockCharacterViewModel {
    std::int32_t MstCharacterVariantId = 0;
    std::string CharacterName;
    std::string CharacterAssetPath;
    // Of the variant's playing preset; a variant without one shows rank F and no recovery.
    int AssumedScoreRank = 0;
    int HpRecovery = 0;
    int RequiredExp = 0;
};

// A stage the play unlocked, as its notice shows it.
struct PlayResultUnlockStageViewModel {
    std::string StageName;
    int StageNumber = 0;
    std::string StageAlbumAssetPath;
    int RequiredExp = 0;
};

}  // namespace Velmora::Presentation
