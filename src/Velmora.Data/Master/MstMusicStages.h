/*
 * Holds the music stage master data in the form in which it is both read and served. from_json
 * fills the plain fields of each record, and the overridden getters then expose those fields
 * through the domain interfaces, so no second set of objects is built. The strings are returned by
 * reference and stay valid as long as their record does.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Velmora.Domain/Master/IMstMusicStage.h"
#include "Velmora.Domain/Master/IMstMusicStageVariant.h"

namespace Velmora::Data {

// The resource "Masters/MstMusicStages". The records are the domain's master entities and are
// served as they are.
struct MstMusicStageData final : IMstMusicStage {
    std::int32_t id = 0;
    std::string name;
    std::string artworkPath;
    std::string artworkThumbnailPath;
    std::string previewAudioAssetPath;
    std::string backgroundAssetPath;
    // Zero or more when read from JSON.
    std::int32_t requiredUserRank = 0;

    std::int32_t Id() const override { return id; }
    const std::string& Name() const override { return name; }
    const std::string& ArtworkPath() const override { return artworkPath; }
    const std::string& ArtworkThumbnailPath() const override { return artworkThumbnailPath; }
    const std::string& PreviewAudioAssetPath() const override { return previewAudioAssetPath; }
    const std::string& BackgroundAssetPath() const override { return backgroundAssetPath; }
    std::int32_t RequiredUserRank() const override { return requiredUserRank; }
};

// One difficulty of a stage, tied to it by mstMusicStageId. A stage can have several of these;
// MusicStageRepository::CreateStageAndVariants collects them by comparing that id.
struct MstMusicStageVariantData final : IMstMusicStageVariant {
    std::int32_t id = 0;
    std::int32_t mstMusicStageId = 0;
    GameDifficulty difficulty = GameDifficulty::Normal;
    std::int32_t difficultyLevel = 0;
    std::string audioAssetPath;
    std::string scoreAssetPath;
    bool isFeverExist = false;
    // Read from JSON, the chance satisfies 0 <= begin <= end, and the fever beats keep the same
    // order between themselves. The two pairs are not compared with each other.
    std::int32_t feverChanceBeginBeatNumber = 0;
    std::int32_t feverChanceEndBeatNumber = 0;
    std::int32_t feverBeginBeatNumber = 0;
    // Kept with the content; nothing in the game reads it.
    std::int32_t feverEndBeatNumber = 0;

    std::int32_t Id() const override { return id; }
    std::int32_t MstMusicStageId() const override { return mstMusicStageId; }
    GameDifficulty Difficulty() const override { return difficulty; }
    std::int32_t DifficultyLevel() const override { return difficultyLevel; }
    const std::string& AudioAssetPath() const override { return audioAssetPath; }
    const std::string& ScoreAssetPath() const override { return scoreAssetPath; }
    bool IsFeverExist() const override { return isFeverExist; }
    std::int32_t FeverChanceBeginBeatNumber() const override { return feverChanceBeginBeatNumber; }
    std::int32_t FeverChanceEndBeatNumber() const override { return feverChanceEndBeatNumber; }
    std::int32_t FeverBeginBeatNumber() const override { return feverBeginBeatNumber; }
};

// The records are held by shared_ptr because such a pointer converts to one to the const
// interface, so they can be passed on without being copied.
struct MstMusicStages {
    std::vector<std::shared_ptr<MstMusicStageData>> MusicStages;
    std::vector<std::shared_ptr<MstMusicStageVariantData>> MusicStageVariants;
};

// Replaces the content of stages and throws MasterFormatError on the first bad list, record or
// field. The JSON library finds this function through the namespace of MstMusicStages, so the two
// must stay in the same one.
void from_json(const nlohmann::json& json, MstMusicStages& stages);

}  // namespace Velmora::Data
