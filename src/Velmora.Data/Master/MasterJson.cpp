#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Velmora.Data/Master/MasterFormatError.h"
#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"

// Strict reading of the master documents: every field must be there with its type, so that a
// typo in the content is an error at start-up and not a silent zero in the game.
namespace Velmora::Data {
namespace {

class Reader {
public:
    Reader(const nlohmann::json& record, std::string where) : record(record), where(std::move(where)) {}

    std::int32_t Int(const char* field, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) const {
        const auto& value = Get(field);
        if (!value.is_number_integer()) {
            Fail(field, "must be an integer");
        }
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                                       : value.get<std::int64_t>() < min || value.get<std::int64_t>() > max) {
            Fail(field, fmt::format("must be within {} … {}", min, max));
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    std::string String(const char* field) const {
        const auto& value = Get(field);
        if (!value.is_string()) {
            Fail(field, "must be a string");
        }
        return value.get<std::string>();
    }
    bool Bool(const char* field) const {
        const auto& value = Get(field);
        if (!value.is_boolean()) {
            Fail(field, "must be true or false");
        }
        return value.get<bool>();
    }

private:
    const nlohmann::json& Get(const char* field) const {
        const auto found = record.find(field);
        if (found == record.end()) {
            Fail(field, "is missing");
        }
        return *found;
    }
    [[noreturn]] void Fail(const char* field, const std::string& problem) const {
        throw MasterFormatError(fmt::format("{}.{} {}", where, field, problem));
    }

    const nlohmann::json& record;
    std::string where;
};

template <class Read>
void EachRecord(const nlohmann::json& document, const char* list, Read read) {
    if (!document.is_object()) {
        throw MasterFormatError("the document must be a JSON object");
    }
    const auto found = document.find(list);
    if (found == document.end()) {
        throw MasterFormatError(fmt::format("the list \"{}\" is missing", list));
    }
    if (!found->is_array()) {
        throw MasterFormatError(fmt::format("\"{}\" must be a list", list));
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        const auto& record = (*found)[i];
        auto where = fmt::format("{}[{}]", list, i);
        if (!record.is_object()) {
            throw MasterFormatError(where + " must be an object");
        }
        read(Reader(record, std::move(where)));
    }
}

}  // namespace

void from_json(const nlohmann::json& json, MstCharacters& characters) {
    characters = {};
    EachRecord(json, "Characters", [&](const Reader& r) {
        characters.Characters.push_back(
            {r.Int("id"), r.String("flavorTextJP"), r.String("flavorTextZHTW"), r.String("flavorTextEN")});
    });
    EachRecord(json, "CharacterVariants", [&](const Reader& r) {
        characters.CharacterVariants.push_back({r.Int("id"), r.Int("mstCharacterId"), r.String("nameJP"),
                                                r.String("nameZHTW"), r.String("nameEN"), r.String("imagePath"),
                                                r.String("cutinAssetPath"), r.String("iconPath"),
                                                r.Int("activationRequiredExp"), r.Int("playingPresetId")});
    });
    EachRecord(json, "CharacterMessages", [&](const Reader& r) {
        characters.CharacterMessages.push_back({r.Int("mstCharacterId"), r.Int("rank", 0, 5), r.String("messageJP"),
                                                r.String("messageZHTW"), r.String("messageEN")});
    });
    EachRecord(json, "CharacterStageMessages", [&](const Reader& r) {
        characters.CharacterStageMessages.push_back({r.Int("mstCharacterId"), r.Int("mstStageId"),
                                                     r.String("messageJP"), r.String("messageZHTW"),
                                                     r.String("messageEN")});
    });
    EachRecord(json, "PlayingPresets", [&](const Reader& r) {
        auto preset = std::make_shared<MstPlayingPresetData>();
        preset->id = r.Int("id");
        preset->hpRecovery = r.Int("hpRecovery");
        preset->perfectBonus = r.Int("perfectBonus");
        preset->assumedScoreRank = static_cast<ScoreRank>(r.Int("assumedScoreRank", 0, 5));
        characters.PlayingPresets.push_back(std::move(preset));
    });
}

void from_json(const nlohmann::json& json, MstMusicStages& stages) {
    stages = {};
    EachRecord(json, "MusicStages", [&](const Reader& r) {
        auto stage = std::make_shared<MstMusicStageData>();
        stage->id = r.Int("id");
        stage->name = r.String("name");
        stage->artworkPath = r.String("artworkPath");
        stage->artworkThumbnailPath = r.String("artworkThumbnailPath");
        stage->previewAudioAssetPath = r.String("previewAudioAssetPath");
        stage->backgroundAssetPath = r.String("backgroundAssetPath");
        stage->requiredUserRank = r.Int("requiredUserRank", 0);
        stages.MusicStages.push_back(std::move(stage));
    });
    EachRecord(json, "MusicStageVariants", [&](const Reader& r) {
        auto variant = std::make_shared<MstMusicStageVariantData>();
        variant->id = r.Int("id");
        variant->mstMusicStageId = r.Int("mstMusicStageId");
        variant->difficulty = static_cast<GameDifficulty>(r.Int("difficulty", 0, 2));
        variant->difficultyLevel = r.Int("difficultyLevel");
        variant->audioAssetPath = r.String("audioAssetPath");
        variant->scoreAssetPath = r.String("scoreAssetPath");
        variant->isFeverExist = r.Bool("isFeverExist");
        variant->feverChanceBeginBeatNumber = r.Int("feverChanceBeginBeatNumber");
        variant->feverChanceEndBeatNumber = r.Int("feverChanceEndBeatNumber");
        variant->feverBeginBeatNumber = r.Int("feverBeginBeatNumber");
        variant->feverEndBeatNumber = r.Int("feverEndBeatNumber");
        stages.MusicStageVariants.push_back(std::move(variant));
    });
}

}  // namespace Velmora::Data
