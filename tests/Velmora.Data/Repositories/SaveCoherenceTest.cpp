/*
 * Parses small JSON saves into Tables and compares what FindIncoherence reports with the expected
 * problem. The first test passes no master data and covers rules inside the save: the player and
 * migration 1 need each other, ids are unique within a table, and a difficulty needs its stage.
 * The second passes a fake master and covers references to it. Both walk a table of cases, so a
 * new rule usually means a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "Velmora.Data/DataStore/SaveCoherence.h"
#include "support/FakeMaster.h"

// What a save must hold together to be opened: checked on the tables as read, before any
// migration runs on them. Each row is a save and the problem found (empty: none).
namespace Velmora::Data {
namespace {

// A complete users table without outer braces, ready to be joined with other tables by commas.
// Rows include it so that the check for a player passes and another rule can be the one that
// fails.
constexpr const char* kUser =
    R"("users":[{"Id":1,"TutorialStatus":9999,"SelectedCharacterVariantId":1,"UnitCompleted":false,"CheckedLatestReleaseNote":""}])";

std::string Save(const std::string& members) {
    return "{" + members + "}";
}

// Tables missing from the JSON count as empty, and rows may leave out columns they don't need. A
// null master limits the check to the save itself. No problem found becomes "", which is how the
// rows express a good save.
std::string ProblemOf(const std::string& json, const IMasterRepository* master) {
    const auto tables = nlohmann::ordered_json::parse(json).get<Tables>();
    return FindIncoherence(tables, master).value_or("");
}

TEST(SaveCoherence, WhatASaveMustHoldTogether) {
    // The problem column holds a piece of the message, not all of it, so wording around it may
    // change. In the damaged row one letter turns "migrations" into "migrationq"; the JSON stays
    // valid, but the table is no longer found and the player stands without migration 1.
    const struct {
        const char* name;
        std::string json;
        const char* problem;
    } cases[] = {
        {"a new game before its first write", "{}", ""},
        {"the first start",
         Save(std::string(R"("migrations":[{"Id":1}],)") + kUser +
              R"(,"characters":[{"Id":1,"MstCharacterId":1,"Exp":0}],)"
              R"("characterVariants":[{"Id":1,"MstCharacterId":1,"MstCharacterVariantId":1}],)"
              R"("musicStages":[{"Id":1,"MstMusicStageId":1}],)"
              R"("musicStageVariants":[{"Id":1,"MstMusicStageId":1,"MstMusicStageVariantId":1},)"
              R"({"Id":2,"MstMusicStageId":1,"MstMusicStageVariantId":2}])"),
         ""},
        // The damage a flipped bit of the IV does: the first characters, "migrations", change.
        {"a player without the migration that created them", Save(std::string(R"("migrationq":[{"Id":1}],)") + kUser),
         "migration 1"},
        {"the player's migration without the player", Save(R"("migrations":[{"Id":1}])"), "no player"},
        {"progress without a player", Save(R"("characters":[{"Id":1,"MstCharacterId":1,"Exp":4}])"), "no player"},
        {"a migration recorded twice", Save(std::string(R"("migrations":[{"Id":1},{"Id":1}],)") + kUser),
         "Duplicate Entry: migrations holds id 1 twice"},
        {"two players with one id", Save(R"("migrations":[{"Id":1}],"users":[{"Id":1},{"Id":1}])"),
         "Duplicate Entry: users holds id 1 twice"},
        {"two characters with one id",
         Save(std::string(R"("migrations":[{"Id":1}],)") + kUser +
              R"(,"characters":[{"Id":3,"MstCharacterId":1},{"Id":3,"MstCharacterId":2}])"),
         "Duplicate Entry: characters holds id 3 twice"},
        {"two stage variants with one id",
         Save(std::string(R"("migrations":[{"Id":1}],)") + kUser +
              R"(,"musicStages":[{"Id":1,"MstMusicStageId":1}],)"
              R"("musicStageVariants":[{"Id":2,"MstMusicStageId":1},{"Id":2,"MstMusicStageId":1}])"),
         "Duplicate Entry: musicStageVariants holds id 2 twice"},
        {"a difficulty of a stage the save does not hold",
         Save(std::string(R"("migrations":[{"Id":1}],)") + kUser +
              R"(,"musicStageVariants":[{"Id":5,"MstMusicStageId":1,"MstMusicStageVariantId":1}])"),
         "musicStageVariants[0] (id 5) is a difficulty of stage 1, which musicStages does not hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = ProblemOf(c.json, nullptr);
        // Good saves need their own branch: searching for "" succeeds in any string, so the find
        // below would pass even if a problem were reported.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

// Records refer to master data by id. Where that master entry exists the record must agree with
// it; an id the master data no longer has (content an update removed, a hidden sample stage) is
// kept for a version that knows it again.
TEST(SaveCoherence, ReferencesAgreeWithTheMasterDataThatExists) {
    Velmora::Testing::FakeMaster master;
    // Ids are chosen so that each owner is clear: character variant 2 belongs to character 2,
    // stage variant 11 to stage 1 and 21 to stage 2. The failing rows pair a variant with the
    // wrong owner.
    master.Character(1).Character(2).CharacterVariant(1, 1).CharacterVariant(2, 2);
    master.Stage(1).Stage(2).StageVariant(11, 1, GameDifficulty::Normal).StageVariant(21, 2, GameDifficulty::Normal);
    // Supplies migration 1 and the player so that only references are left to fail. It ends in a
    // comma because each row goes on with further tables.
    const std::string prefix = std::string(R"("migrations":[{"Id":1}],)") + kUser + ",";
    // Rows with stage variants also carry the matching musicStages record, since that link is
    // checked inside the save. Character variants need no characters table here. Messages give the
    // position from zero and then the record id, so the second record reads "[1] (id 2)".
    const struct {
        const char* name;
        std::string members;
        const char* problem;
    } cases[] = {
        {"as the game writes it",
         R"("characterVariants":[{"Id":1,"MstCharacterId":1,"MstCharacterVariantId":1}],)"
         R"("musicStages":[{"Id":1,"MstMusicStageId":1}],)"
         R"("musicStageVariants":[{"Id":1,"MstMusicStageId":1,"MstMusicStageVariantId":11}])",
         ""},
        {"content the master data no longer has",
         R"("characterVariants":[{"Id":1,"MstCharacterId":9,"MstCharacterVariantId":90}],)"
         R"("musicStages":[{"Id":1,"MstMusicStageId":9}],)"
         R"("musicStageVariants":[{"Id":1,"MstMusicStageId":9,"MstMusicStageVariantId":91}])",
         ""},
        {"a character variant of another character",
         R"("characterVariants":[{"Id":1,"MstCharacterId":1,"MstCharacterVariantId":1},)"
         R"({"Id":2,"MstCharacterId":1,"MstCharacterVariantId":2}])",
         "characterVariants[1] (id 2): character variant 2 belongs to character 2, not 1"},
        {"a difficulty of another stage",
         R"("musicStages":[{"Id":1,"MstMusicStageId":1}],)"
         R"("musicStageVariants":[{"Id":1,"MstMusicStageId":1,"MstMusicStageVariantId":21}])",
         "musicStageVariants[0] (id 1): stage variant 21 belongs to stage 2, not 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = Save(prefix + c.members);
        const std::string problem = ProblemOf(json, &master);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            // A mismatch is found only by comparing with the master data, so the same JSON has to
            // pass the check that follows with a null master.
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_EQ(ProblemOf(json, nullptr), "");  // without master data only the save itself is checked
        }
    }
}

}  // namespace
}  // namespace Velmora::Data
