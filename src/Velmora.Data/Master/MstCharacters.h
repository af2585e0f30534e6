#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Velmora.Domain/Master/IMstPlayingPreset.h"

namespace Velmora::Data {

// The resource "Masters/MstCharacters". Field names are those of the JSON document; texts come
// in three languages (JP, ZHTW, EN) and are picked when the master data is loaded.
struct MstCharacterData {
    std::int32_t id = 0;
    std::string flavorTextJP;
    std::string flavorTextZHTW;
    std::string flavorTextEN;
};

struct MstCharacterVariantData {
    std::int32_t id = 0;
    std::int32_t mstCharacterId = 0;
    std::string nameJP;
    std::string nameZHTW;
    std::string nameEN;
    std::string imagePath;
    std::string cutinAssetPath;
    std::string iconPath;
    std::int32_t activationRequiredExp = 0;
    std::int32_t playingPresetId = 0;
};

struct MstCharacterMessageData {
    std::int32_t mstCharacterId = 0;
    std::int32_t rank = 0;
    std::string messageJP;
    std::string messageZHTW;
    std::string messageEN;
};

struct MstCharacterStageMessageData {
    std::int32_t mstCharacterId = 0;
    std::int32_t mstStageId = 0;
    std::string messageJP;
    std::string messageZHTW;
    std::string messageEN;
};

// Served as it is: the record is the domain's playing preset.
struct MstPlayingPresetData final : IMstPlayingPreset {
    std::int32_t id = 0;
    std::int32_t hpRecovery = 0;
    std::int32_t perfectBonus = 0;
    ScoreRank assumedScoreRank = ScoreRank::F;

    std::int32_t Id() const override { return id; }
    std::int32_t HpRecovery() const override { return hpRecovery; }
    std::int32_t PerfectBonus() const override { return perfectBonus; }
    ScoreRank AssumedScoreRank() const override { return assumedScoreRank; }
};

struct MstCharacters {
    std::vector<MstCharacterData> Characters;
    std::vector<MstCharacterVariantData> CharacterVariants;
    std::vector<MstCharacterMessageData> CharacterMessages;
    std::vector<MstCharacterStageMessageData> CharacterStageMessages;
    std::vector<std::shared_ptr<MstPlayingPresetData>> PlayingPresets;
};

// Throws MasterFormatError naming the list, the index and the field that is missing or wrong.
void from_json(const nlohmann::json& json, MstCharacters& characters);

}  // namespace Velmora::Data
