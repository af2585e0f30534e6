/*
 * Turns the two parsed master documents into typed records, or throws MasterFormatError at the
 * first thing that is wrong. Each from_json empties its target and walks its lists through
 * EachRecord, which hands every element to a callback as a Reader; the Reader checks a field's
 * presence, type and range before its value reaches the record. Records are checked one at a time:
 * whether a reference such as playingPresetId finds its record is settled at lookup, as in
 * PlaySessionRepository::Create. An exception leaves the target with the records read so far.
 */
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Velmora.Data/Master/MasterFormatError.h"
#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"
#include "Velmora.Domain/Rules/PlayLimits.h"

// Strict reading of the master documents: every field must be there with its type, so that a
// typo in the content is an error at start-up and not a silent zero in the game. Every number
// has the range its meaning allows; the play rules rely on those of PlayLimits.
namespace Velmora::Data {
namespace {

// Equal to the default upper bound of Reader::Int, so requiredUserRank is in effect held just to 0
// or more.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMaxRank = 5;        // ScoreRank SS
constexpr std::int32_t kMaxDifficulty = 2;  // GameDifficulty Ultimate
constexpr std::int32_t kMaxDifficultyLevel = 99;

// Typed access to one JSON object. It keeps a reference to the record and not a copy, so it must
// not outlive the document; EachRecord passes it as a temporary that lasts for one callback.
class Reader {
public:
    Reader(const nlohmann::json& record, std::string where) : record(record), where(std::move(where)) {}

    // Both bounds are inclusive. A number written with a fraction, even 3.0, is no integer to the
    // JSON library and is refused rather than rounded.
    std::int32_t Int(const char* field, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) const {
        const auto& value = Get(field);
        if (!value.is_number_integer()) {
            Fail(field, "must be an integer");
        }
        // Whole numbers from 0 up are read as unsigned and may not fit a signed 64-bit number.
        const bool tooBig = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
        // tooBig has to be tested first: 18446744073709551615 read as a signed 64-bit number
        // becomes -1, which the default minimum would let through.
        if (tooBig || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max) {
            Fail(field, fmt::format("must be within {} … {}", min, max));
        }
        // The cast loses nothing, since the value has just been proven to lie between two 32-bit
        // bounds.
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    // An empty string is accepted; a JSON null is not, because it is present but has the wrong
    // type.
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
    // Ids are positive; references to them too.
    std::int32_t Id(const char* field) const { return Int(field, 1); }
    // A beat number of the fever, not before the one named by `from`.
    std::int32_t Beat(const char* field, const char* from = nullptr, std::int32_t fromValue = 0) const {
        // The range is checked before the order, so a beat above the limit is reported as out of
        // range even when it also precedes `from`.
        const auto beat = Int(field, 0, PlayLimits::MaxBeatNumber);
        // Equal beats pass. With a begin of 32, an end of 32 is accepted and an end of 31 fails
        // with "must not be before feverChanceBeginBeatNumber (32)".
        if (from != nullptr && beat < fromValue) {
            Fail(field, fmt::format("must not be before {} ({})", from, fromValue));
        }
        return beat;
    }

private:
    // The returned reference points into the document, so the checks in the callers copy nothing
    // until the value is taken.
    const nlohmann::json& Get(const char* field) const {
        const auto found = record.find(field);
        if (found == record.end()) {
            Fail(field, "is missing");
        }
        return *found;
    }
    // Being noreturn, it lets the callers go straight on to use the value after a failed check. A
    // message reads like "Characters[3].id is missing", with the index counted from 0.
    [[noreturn]] void Fail(const char* field, const std::string& problem) const {
        throw MasterFormatError(fmt::format("{}.{} {}", where, field, problem));
    }

    const nlohmann::json& record;
    std::string where;
};

// Calls read for the elements in document order. An empty list is valid and gives no calls, while
// an absent one is an error, so a misspelt list name cannot pass for a list without content.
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
        // Without this check a number or string in the list would be reported as an object whose
        // first field is missing.
        if (!record.is_object()) {
            throw MasterFormatError(where + " must be an object");
        }
        // `where` is moved away here, so the error above must be built from it first.
        read(Reader(record, std::move(where)));
    }
}

}  // namespace

void from_json(const nlohmann::json& json, MstCharacters& characters) {
    // Starts from empty lists, so reading into a used object replaces its records instead of
    // appending to them.
    characters = {};
    EachRecord(json, "Characters", [&](const Reader& r) {
        // The braces fill the struct by position, so the order of the reads must match the order
        // of its members. They are also evaluated left to right, which makes the first faulty
        // field in that order the one reported.
        characters.Characters.push_back(
            {r.Id("id"), r.String("flavorTextJP"), r.String("flavorTextZHTW"), r.String("flavorTextEN")});
    });
    EachRecord(json, "CharacterVariants", [&](const Reader& r) {
        characters.CharacterVariants.push_back({r.Id("id"), r.Id("mstCharacterId"), r.String("nameJP"),
                                                r.String("nameZHTW"), r.String("nameEN"), r.String("imagePath"),
                                                r.String("cutinAssetPath"), r.String("iconPath"),
                                                r.Int("activationRequiredExp", 0), r.Id("playingPresetId")});
    });
    EachRecord(json, "CharacterMessages", [&](const Reader& r) {
        characters.CharacterMessages.push_back({r.Id("mstCharacterId"), r.Int("rank", 0, kMaxRank),
                                                r.String("messageJP"), r.String("messageZHTW"), r.String("messageEN")});
    });
    EachRecord(json, "CharacterStageMessages", [&](const Reader& r) {
        characters.CharacterStageMessages.push_back({r.Id("mstCharacterId"), r.Id("mstStageId"), r.String("messageJP"),
                                                     r.String("messageZHTW"), r.String("messageEN")});
    });
    EachRecord(json, "PlayingPresets", [&](const Reader& r) {
        auto preset = std::make_shared<MstPlayingPresetData>();
        preset->id = r.Id("id");
        preset->hpRecovery = r.Int("hpRecovery", 0, PlayLimits::MaxHpRecovery);
        // Starts at 1, unlike hpRecovery, so a bonus of 0 is refused.
        preset->perfectBonus = r.Int("perfectBonus", 1, PlayLimits::MaxPerfectBonus);
        // The range check comes before the cast, so a number such as 6 is an error and never
        // becomes a ScoreRank without a name.
        preset->assumedScoreRank = static_cast<ScoreRank>(r.Int("assumedScoreRank", 0, kMaxRank));
        characters.PlayingPresets.push_back(std::move(preset));
    });
}

void from_json(const nlohmann::json& json, MstMusicStages& stages) {
    stages = {};
    EachRecord(json, "MusicStages", [&](const Reader& r) {
        auto stage = std::make_shared<MstMusicStageData>();
        stage->id = r.Id("id");
        stage->name = r.String("name");
        stage->artworkPath = r.String("artworkPath");
        stage->artworkThumbnailPath = r.String("artworkThumbnailPath");
        stage->previewAudioAssetPath = r.String("previewAudioAssetPath");
        stage->backgroundAssetPath = r.String("backgroundAssetPath");
        stage->requiredUserRank = r.Int("requiredUserRank", 0, kMaxInt);
        stages.MusicStages.push_back(std::move(stage));
    });
    EachRecord(json, "MusicStageVariants", [&](const Reader& r) {
        auto variant = std::make_shared<MstMusicStageVariantData>();
        variant->id = r.Id("id");
        variant->mstMusicStageId = r.Id("mstMusicStageId");
        variant->difficulty = static_cast<GameDifficulty>(r.Int("difficulty", 0, kMaxDifficulty));
        variant->difficultyLevel = r.Int("difficultyLevel", 0, kMaxDifficultyLevel);
        variant->audioAssetPath = r.String("audioAssetPath");
        variant->scoreAssetPath = r.String("scoreAssetPath");
        // The four beats below are required and checked whether this is true or false; a stage
        // without fever still has to give them.
        variant->isFeverExist = r.Bool("isFeverExist");
        // The chance and the fever each end where or after they begin; an inverted chance would
        // hold no notes and so trigger the fever from the start.
        variant->feverChanceBeginBeatNumber = r.Beat("feverChanceBeginBeatNumber");
        variant->feverChanceEndBeatNumber =
            r.Beat("feverChanceEndBeatNumber", "feverChanceBeginBeatNumber", variant->feverChanceBeginBeatNumber);
        variant->feverBeginBeatNumber = r.Beat("feverBeginBeatNumber");
        variant->feverEndBeatNumber =
            r.Beat("feverEndBeatNumber", "feverBeginBeatNumber", variant->feverBeginBeatNumber);
        stages.MusicStageVariants.push_back(std::move(variant));
    });
}

}  // namespace Velmora::Data
