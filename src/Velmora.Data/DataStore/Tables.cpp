/*
 * Converts the whole save between its in-memory tables and JSON, through the to_json and from_json
 * functions the JSON library looks up for Tables. A pair of functions per record type handles the
 * members, while WriteTable and ReadTable do the looping and call them. On the way in, a value
 * passes through a typed field reader into a local and then into the record, and the place name
 * grows along with it from table key to index to member, ready for an error. Nothing is kept
 * between calls, and the caller's tables are replaced only once the whole document has been read.
 */
#include "Velmora.Data/DataStore/Tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Velmora::Data {
namespace {

using Json = nlohmann::ordered_json;

// Errors keep the JSON library's kind but say where in the save they are ("users[0].Id").
[[noreturn]] void WrongShape(const std::string& where, const std::string& problem) {
    // 302 is the library's own number for a type mismatch; range errors are thrown under it too,
    // so a handler for the library's exceptions catches both. The null argument means that no JSON
    // element is attached as context.
    throw Json::type_error::create(302, where + ": " + problem, nullptr);
}

std::string Member(const std::string& where, const char* name) {
    return where + "." + name;
}

// A missing member leaves value as the caller set it, which is how defaults survive. A null member
// is present but not a number, so it is refused. Each number kind is range-checked in its own wide
// type before it is narrowed.
void ReadInt(const Json& object, const std::string& where, const char* name, std::int32_t& value) {
    auto it = object.find(name);
    if (it == object.end()) return;
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    // This has to be tested before is_number_integer, which is true for unsigned numbers as well:
    // 18446744073709551615 fetched as a signed 64-bit number would turn into -1 and pass the range
    // check.
    if (it->is_number_unsigned()) {
        auto number = it->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Max)) WrongShape(Member(where, name), "number is out of range");
        value = static_cast<std::int32_t>(number);
    } else if (it->is_number_integer()) {
        auto number = it->get<std::int64_t>();
        if (number < Min || number > Max) WrongShape(Member(where, name), "number is out of range");
        value = static_cast<std::int32_t>(number);
    } else if (it->is_number_float()) {
        auto number = it->get<double>();
        // The comparison is negated so that NaN, for which both halves are false, is refused too.
        // A float with no fraction is accepted: 3.0 reads as 3, while 3.5 and 2147483648.0 are
        // errors. The range check also keeps the cast below defined.
        if (!(number >= Min && number <= Max) || std::floor(number) != number) {
            WrongShape(Member(where, name), "must be a whole number in range");
        }
        value = static_cast<std::int32_t>(number);
    } else {
        WrongShape(Member(where, name), std::string("must be a number, is ") + it->type_name());
    }
}

// An enumeration stored as its integer: only the values it has are read.
template <std::size_t N>
void ReadEnum(const Json& object, const std::string& where, const char* name, const std::int32_t (&values)[N],
              std::int32_t& value) {
    // Works on a copy, so the caller's value changes only after the check. When the member is
    // missing the copy still holds the default, which must then be one of the listed values
    // itself.
    std::int32_t read = value;
    ReadInt(object, where, name, read);
    if (std::find(std::begin(values), std::end(values), read) == std::end(values)) {
        std::string allowed;
        // Builds the list for the message: a status of 7 in the first user gives
        // "users[0].TutorialStatus: 7 is none of 0, 1, 2, 9999".
        for (std::size_t i = 0; i < N; ++i) allowed += (i == 0 ? "" : ", ") + std::to_string(values[i]);
        WrongShape(Member(where, name), std::to_string(read) + " is none of " + allowed);
    }
    value = read;
}

// The integers a save may hold for the tutorial status. WriteUser does not consult this list, so a
// status that is added to the enumeration but not here would be written and then refused at the
// next read.
constexpr std::int32_t TutorialStatuses[] = {0, 1, 2, 9999};
// Ranks are plain integers in the record, so this list is what limits them when a save is read.
constexpr std::int32_t ScoreRanks[] = {0, 1, 2, 3, 4, 5};

void ReadBool(const Json& object, const std::string& where, const char* name, bool& value) {
    auto it = object.find(name);
    if (it == object.end()) return;
    // Numbers are not taken for booleans: 0 or 1 here is an error.
    if (!it->is_boolean()) WrongShape(Member(where, name), std::string("must be true or false, is ") + it->type_name());
    value = it->get<bool>();
}

// Tells three cases apart: a missing member keeps the current value, null clears it, and a string
// replaces it, the empty string included.
void ReadOptionalString(const Json& object, const std::string& where, const char* name,
                        std::optional<std::string>& value) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (it->is_null()) {
        value.reset();
    } else if (it->is_string()) {
        value = it->get<std::string>();
    } else {
        WrongShape(Member(where, name), std::string("must be a string or null, is ") + it->type_name());
    }
}

// Nothing becomes an explicit null rather than a left-out member, and ReadOptionalString turns
// that null back into nothing.
Json OptionalString(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Calls write for each record in list order. Null pointers are skipped, so the JSON list can be
// shorter than the table; an empty table gives [] and not null.
template <class Record, class Write>
Json WriteTable(const std::vector<std::shared_ptr<Record>>& table, Write write) {
    Json array = Json::array();
    for (const auto& record : table) {
        if (record) array.push_back(write(*record));
    }
    return array;
}

// A key that is missing or null leaves the list empty.
template <class Record, class Read>
void ReadTable(const Json& root, const char* key, std::vector<std::shared_ptr<Record>>& table, Read read) {
    // Records keep the order they have in the file. Sorting and duplicate ids are not dealt with
    // here, so two records with the same id both end up in the list.
    table.clear();
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return;
    if (!it->is_array()) WrongShape(key, std::string("must be a list, is ") + it->type_name());
    table.reserve(it->size());
    for (std::size_t index = 0; index < it->size(); ++index) {
        const Json& element = (*it)[index];
        // The index counts from 0, so the second entry of "users" is "users[1]", and the field
        // readers append the member's name to that.
        std::string where = std::string(key) + "[" + std::to_string(index) + "]";
        if (!element.is_object()) WrongShape(where, std::string("must be an object, is ") + element.type_name());
        // A fresh record for every element supplies the defaults for members the JSON lacks. It
        // joins the table only when read has returned without throwing.
        auto record = std::make_shared<Record>();
        read(element, where, *record);
        table.push_back(std::move(record));
    }
}

Json WriteMigration(const MigrationData& record) {
    // The inner braces form a name and value pair, which makes the library build an object, such
    // as {"Id":3}, rather than a list.
    return Json{{"Id", record.Id()}};
}

void ReadMigration(const Json& json, const std::string& where, MigrationData& record) {
    std::int32_t id = record.Id();
    ReadInt(json, where, "Id", id);
    record.SetId(id);
}

// The JSON type keeps insertion order, so the order of these lines is the order in the file. The
// names must match those in ReadUser exactly: a misspelt one would be ignored as unknown on
// reading and the default used without an error.
Json WriteUser(const UserData& record) {
    Json json = Json::object();
    json["Id"] = record.Id();
    json["TutorialStatus"] = static_cast<std::int32_t>(record.TutorialStatus());
    json["SelectedCharacterVariantId"] = record.SelectedCharacterVariantId();
    json["UnitCompleted"] = record.UnitCompleted();
    json["CheckedLatestReleaseNote"] = OptionalString(record.CheckedLatestReleaseNote());
    return json;
}

// The locals start from the record's current values, so a missing member writes back what was
// there. The setters run after all reads have succeeded, which leaves the record untouched if one
// throws; the other readers follow the same pattern.
void ReadUser(const Json& json, const std::string& where, UserData& record) {
    std::int32_t id = record.Id();
    auto tutorialStatus = static_cast<std::int32_t>(record.TutorialStatus());
    std::int32_t selected = record.SelectedCharacterVariantId();
    bool unitCompleted = record.UnitCompleted();
    std::optional<std::string> releaseNote = record.CheckedLatestReleaseNote();
    ReadInt(json, where, "Id", id);
    ReadEnum(json, where, "TutorialStatus", TutorialStatuses, tutorialStatus);
    ReadInt(json, where, "SelectedCharacterVariantId", selected);
    ReadBool(json, where, "UnitCompleted", unitCompleted);
    ReadOptionalString(json, where, "CheckedLatestReleaseNote", releaseNote);
    record.SetId(id);
    // ReadEnum has already refused anything outside TutorialStatuses, so the cast yields only a
    // listed value.
    record.SetTutorialStatus(static_cast<UserTutorialStatus>(tutorialStatus));
    record.SetSelectedCharacterVariantId(selected);
    record.SetUnitCompleted(unitCompleted);
    record.SetCheckedLatestReleaseNote(std::move(releaseNote));
}

Json WriteCharacter(const CharacterData& record) {
    Json json = Json::object();
    json["Id"] = record.Id();
    json["MstCharacterId"] = record.MstCharacterId();
    json["Exp"] = record.Exp();
    return json;
}

void ReadCharacter(const Json& json, const std::string& where, CharacterData& record) {
    std::int32_t id = record.Id(), mstCharacterId = record.MstCharacterId(), exp = record.Exp();
    ReadInt(json, where, "Id", id);
    ReadInt(json, where, "MstCharacterId", mstCharacterId);
    ReadInt(json, where, "Exp", exp);
    record.SetId(id);
    record.SetMstCharacterId(mstCharacterId);
    record.SetExp(exp);
}

// The character's id is stored beside the variant's, which lets the coherence check compare the
// pair with the master data.
Json WriteCharacterVariant(const CharacterVariantData& record) {
    Json json = Json::object();
    json["Id"] = record.Id();
    json["MstCharacterId"] = record.MstCharacterId();
    json["MstCharacterVariantId"] = record.MstCharacterVariantId();
    return json;
}

void ReadCharacterVariant(const Json& json, const std::string& where, CharacterVariantData& record) {
    std::int32_t id = record.Id(), mstCharacterId = record.MstCharacterId(),
                 mstCharacterVariantId = record.MstCharacterVariantId();
    ReadInt(json, where, "Id", id);
    ReadInt(json, where, "MstCharacterId", mstCharacterId);
    ReadInt(json, where, "MstCharacterVariantId", mstCharacterVariantId);
    record.SetId(id);
    record.SetMstCharacterId(mstCharacterId);
    record.SetMstCharacterVariantId(mstCharacterVariantId);
}

Json WriteMusicStage(const MusicStageData& record) {
    Json json = Json::object();
    json["Id"] = record.Id();
    json["MstMusicStageId"] = record.MstMusicStageId();
    return json;
}

void ReadMusicStage(const Json& json, const std::string& where, MusicStageData& record) {
    std::int32_t id = record.Id(), mstMusicStageId = record.MstMusicStageId();
    ReadInt(json, where, "Id", id);
    ReadInt(json, where, "MstMusicStageId", mstMusicStageId);
    record.SetId(id);
    record.SetMstMusicStageId(mstMusicStageId);
}

Json WriteMusicStageVariant(const MusicStageVariantData& record) {
    Json json = Json::object();
    json["Id"] = record.Id();
    json["MstMusicStageId"] = record.MstMusicStageId();
    json["MstMusicStageVariantId"] = record.MstMusicStageVariantId();
    // Written as it stands, so the record must already hold a rank from 0 to 5; ReadEnum would
    // refuse the save otherwise.
    json["BestRank"] = record.BestRank();
    json["BestScore"] = record.BestScore();
    json["MaxCombo"] = record.MaxCombo();
    json["FullComboAchieved"] = record.FullComboAchieved();
    json["AllFantasticAchieved"] = record.AllFantasticAchieved();
    return json;
}

void ReadMusicStageVariant(const Json& json, const std::string& where, MusicStageVariantData& record) {
    std::int32_t id = record.Id(), mstMusicStageId = record.MstMusicStageId(),
                 mstMusicStageVariantId = record.MstMusicStageVariantId(), bestRank = record.BestRank(),
                 bestScore = record.BestScore(), maxCombo = record.MaxCombo();
    bool fullCombo = record.FullComboAchieved(), allFantastic = record.AllFantasticAchieved();
    ReadInt(json, where, "Id", id);
    ReadInt(json, where, "MstMusicStageId", mstMusicStageId);
    ReadInt(json, where, "MstMusicStageVariantId", mstMusicStageVariantId);
    ReadEnum(json, where, "BestRank", ScoreRanks, bestRank);
    ReadInt(json, where, "BestScore", bestScore);
    ReadInt(json, where, "MaxCombo", maxCombo);
    ReadBool(json, where, "FullComboAchieved", fullCombo);
    ReadBool(json, where, "AllFantasticAchieved", allFantastic);
    record.SetId(id);
    record.SetMstMusicStageId(mstMusicStageId);
    record.SetMstMusicStageVariantId(mstMusicStageVariantId);
    record.SetBestRank(bestRank);
    record.SetBestScore(bestScore);
    record.SetMaxCombo(maxCombo);
    record.SetFullComboAchieved(fullCombo);
    record.SetAllFantasticAchieved(allFantastic);
}

}  // namespace

// Starting from a new object drops whatever json held before. All six keys are written even when
// their tables are empty.
void to_json(Json& json, const Tables& tables) {
    json = Json::object();
    json["migrations"] = WriteTable(tables.migrations, WriteMigration);
    json["users"] = WriteTable(tables.users, WriteUser);
    json["characters"] = WriteTable(tables.characters, WriteCharacter);
    json["characterVariants"] = WriteTable(tables.characterVariants, WriteCharacterVariant);
    json["musicStages"] = WriteTable(tables.musicStages, WriteMusicStage);
    json["musicStageVariants"] = WriteTable(tables.musicStageVariants, WriteMusicStageVariant);
}

void from_json(const Json& json, Tables& tables) {
    // Without this check any other JSON value would read as an empty save and the next write
    // would replace the player's progress with it.
    if (!json.is_object()) WrongShape("save data", std::string("must be a JSON object, is ") + json.type_name());
    // Filled on the side and moved over at the end: an error in the last table leaves the caller's
    // tables as they were. A key not listed here has no place in Tables, so it is gone after the
    // next write.
    Tables read;
    ReadTable(json, "migrations", read.migrations, ReadMigration);
    ReadTable(json, "users", read.users, ReadUser);
    ReadTable(json, "characters", read.characters, ReadCharacter);
    ReadTable(json, "characterVariants", read.characterVariants, ReadCharacterVariant);
    ReadTable(json, "musicStages", read.musicStages, ReadMusicStage);
    ReadTable(json, "musicStageVariants", read.musicStageVariants, ReadMusicStageVariant);
    tables = std::move(read);
}

}  // namespace Velmora::Data
