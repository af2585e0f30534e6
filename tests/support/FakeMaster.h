/*
 * Holds master records in vectors and serves them through the repository interface. Each builder
 * method appends one record and returns the same object, which is what lets calls be chained.
 * Records refer to one another by id alone and no builder checks those ids, so a stage variant may
 * be added before its stage. The getters return the vectors themselves, so a reference taken
 * earlier also shows records added later.
 */
#pragma once

// Master data built in the test, so that each test shows exactly the content it depends on:
// records with plain public fields, and an in-memory master repository that either takes
// them directly or builds them one by one (master.Character(1).CharacterVariant(1, 1)).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Velmora.Domain/Master/IMstMusicStage.h"
#include "Velmora.Domain/Master/IMstMusicStageVariant.h"
#include "Velmora.Domain/Master/IMstPlayingPreset.h"
#include "Velmora.Domain/Master/MstCharacter.h"
#include "Velmora.Domain/Master/MstCharacterMessage.h"
#include "Velmora.Domain/Master/MstCharacterStageMessage.h"
#include "Velmora.Domain/Master/MstCharacterVariant.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"

namespace Velmora::Testing {

// The constructor parameters carry the names of the fields; in the initializer list the name
// outside the parentheses is the field and the one inside is the parameter.
struct FakePreset final : IMstPlayingPreset {
    FakePreset(int id, int hpRecovery, int perfectBonus) : id(id), hpRecovery(hpRecovery), perfectBonus(perfectBonus) {}
    std::int32_t Id() const override { return id; }
    std::int32_t HpRecovery() const override { return hpRecovery; }
    std::int32_t PerfectBonus() const override { return perfectBonus; }
    // The same rank for each preset; a test can't vary it through the constructor or a field.
    ScoreRank AssumedScoreRank() const override { return ScoreRank::A; }
    int id, hpRecovery, perfectBonus;
};

// The getters return references to the record's own strings, so these are valid only while the
// stage is alive.
struct FakeStage final : IMstMusicStage {
    FakeStage(int id, std::string name, int requiredUserRank)
        : id(id), name(std::move(name)), requiredUserRank(requiredUserRank) {}
    std::int32_t Id() const override { return id; }
    const std::string& Name() const override { return name; }
    const std::string& ArtworkPath() const override { return artwork; }
    const std::string& ArtworkThumbnailPath() const override { return thumbnail; }
    const std::string& PreviewAudioAssetPath() const override { return preview; }
    const std::string& BackgroundAssetPath() const override { return background; }
    std::int32_t RequiredUserRank() const override { return requiredUserRank; }
    int id;
    std::string name;
    int requiredUserRank;
    // The four paths are built from the field `name`, not from the constructor parameter that was
    // moved from. Fields are initialized in the order they are declared, so `name` has to stay
    // above them. For the name "Stage 2" this gives "Art/Stage 2". Changing `name` later does not
    // change the paths.
    std::string artwork = "Art/" + name;
    std::string thumbnail = "Thumb/" + name;
    std::string preview = "Preview/" + name;
    std::string background = "Background/" + name;
};

// The constructor takes what ties the variant to its stage and chart; level, audio and the fever
// beats keep the defaults below until a test sets the fields.
struct FakeStageVariant final : IMstMusicStageVariant {
    FakeStageVariant(int id, int stageId, GameDifficulty difficulty, std::string scorePath = "chart")
        : id(id), stageId(stageId), difficulty(difficulty), scorePath(std::move(scorePath)) {}
    std::int32_t Id() const override { return id; }
    std::int32_t MstMusicStageId() const override { return stageId; }
    GameDifficulty Difficulty() const override { return difficulty; }
    std::int32_t DifficultyLevel() const override { return level; }
    const std::string& AudioAssetPath() const override { return audio; }
    const std::string& ScoreAssetPath() const override { return scorePath; }
    bool IsFeverExist() const override { return feverExist; }
    std::int32_t FeverChanceBeginBeatNumber() const override { return chanceBegin; }
    std::int32_t FeverChanceEndBeatNumber() const override { return chanceEnd; }
    std::int32_t FeverBeginBeatNumber() const override { return feverBegin; }
    int id, stageId;
    GameDifficulty difficulty;
    std::string scorePath;
    int level = 3;
    std::string audio = "Audio";
    // While this is false the three beat numbers stay at 0; a test that wants a fever sets the
    // flag and the beats together, as nothing here derives one from the other.
    bool feverExist = false;
    int chanceBegin = 0, chanceEnd = 0, feverBegin = 0;
};

// Fills in the name and both paths from the id, so id 3 gives "Variant 3", "Characters/3" and
// "Icons/3". The preset id defaults to 1, but no preset is created here: a test that looks the
// preset up has to add one with that id.
inline std::shared_ptr<MstCharacterVariant> MakeCharacterVariant(int id, int characterId, int requiredExp,
                                                                 int presetId = 1) {
    MstCharacterVariant::Fields f;
    f.id = id;
    f.mstCharacterId = characterId;
    f.name = "Variant " + std::to_string(id);
    f.imagePath = "Characters/" + std::to_string(id);
    f.iconPath = "Icons/" + std::to_string(id);
    f.activationRequiredExp = requiredExp;
    f.playingPresetId = presetId;
    return std::make_shared<MstCharacterVariant>(std::move(f));
}

// The builders accept repeated ids and keep both records, in the order they were added.
struct FakeMaster final : IMasterRepository {
    FakeMaster& Character(int id, std::string flavorText = "flavor") {
        characters.push_back(std::make_shared<MstCharacter>(id, std::move(flavorText)));
        return *this;
    }
    FakeMaster& CharacterVariant(int id, int characterId, int requiredExp = 0, int presetId = 1) {
        characterVariants.push_back(MakeCharacterVariant(id, characterId, requiredExp, presetId));
        return *this;
    }
    // Character variants point at preset 1 by default, so Preset(1, ...) is the usual partner of
    // CharacterVariant.
    FakeMaster& Preset(int id, int hpRecovery, int perfectBonus) {
        presets.push_back(std::make_shared<FakePreset>(id, hpRecovery, perfectBonus));
        return *this;
    }
    FakeMaster& Stage(int id, int requiredUserRank = 0) {
        // The name comes from the id and the paths from the name, so Stage(2) is "Stage 2" with
        // the thumbnail "Thumb/Stage 2".
        stages.push_back(std::make_shared<FakeStage>(id, "Stage " + std::to_string(id), requiredUserRank));
        return *this;
    }
    // Variants that leave out the path all share "chart", so one chart registered under that path
    // can serve them.
    FakeMaster& StageVariant(int id, int stageId, GameDifficulty difficulty, std::string scorePath = "chart") {
        stageVariants.push_back(std::make_shared<FakeStageVariant>(id, stageId, difficulty, std::move(scorePath)));
        return *this;
    }
    // The stage and its variants, as when a switch hides it or an update takes it away.
    void RemoveStage(int id) {
        // Only the master's entries go. Objects that others still hold through a shared pointer
        // live on, and progress saved for the stage is not touched. An unknown id removes nothing.
        std::erase_if(stages, [id](const auto& s) { return s->Id() == id; });
        std::erase_if(stageVariants, [id](const auto& v) { return v->MstMusicStageId() == id; });
    }

    const std::vector<std::shared_ptr<const IMstCharacter>>& Characters() const override { return characters; }
    const std::vector<std::shared_ptr<const IMstCharacterVariant>>& CharacterVariants() const override {
        return characterVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterMessage>>& CharacterMessages() const override {
        return messages;
    }
    const std::vector<std::shared_ptr<const IMstPlayingPreset>>& PlayingPresets() const override { return presets; }
    const std::vector<std::shared_ptr<const IMstMusicStage>>& MusicStages() const override { return stages; }
    const std::vector<std::shared_ptr<const IMstMusicStageVariant>>& MusicStageVariants() const override {
        return stageVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterStageMessage>>& CharacterStageMessages() const override {
        return stageMessages;
    }

    std::vector<std::shared_ptr<const IMstCharacter>> characters;
    std::vector<std::shared_ptr<const IMstCharacterVariant>> characterVariants;
    // No builder fills this list or stageMessages; both are empty unless a test pushes records
    // into them.
    std::vector<std::shared_ptr<const IMstCharacterMessage>> messages;
    std::vector<std::shared_ptr<const IMstPlayingPreset>> presets;
    std::vector<std::shared_ptr<const IMstMusicStage>> stages;
    std::vector<std::shared_ptr<const IMstMusicStageVariant>> stageVariants;
    std::vector<std::shared_ptr<const IMstCharacterStageMessage>> stageMessages;
};

}  // namespace Velmora::Testing
