/*
 * Looks for contradictions in a set of loaded tables and describes the first one found as text, or
 * returns nothing when they agree. The checks run from ids within single tables, through the
 * player and its migration, to references between tables, and finally to master data if there is
 * any. They only read the tables, and null records are skipped wherever a record's fields are
 * needed.
 */
#include "Velmora.Data/DataStore/SaveCoherence.h"

#include <algorithm>
#include <set>

#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/UseCases/Session/CreateUserMigration.h"

namespace Velmora::Data {
namespace {

// insert reports false for an id already in the set, so the second record with that id is the one
// that triggers the message. Ids are compared within one table only; the same id in two tables is
// fine.
template <class Record>
std::optional<std::string> DuplicateId(const char* table, const std::vector<std::shared_ptr<Record>>& records) {
    std::set<std::int32_t> seen;
    for (const auto& record : records) {
        if (record && !seen.insert(record->Id()).second) {
            return "Duplicate Entry: " + std::string(table) + " holds id " + std::to_string(record->Id()) + " twice";
        }
    }
    return std::nullopt;
}

// Gives the zero-based position as well as the id, for example musicStageVariants[2] (id 5), so
// the row can be found in the table.
std::string At(const char* table, std::size_t index, std::int32_t id) {
    return std::string(table) + "[" + std::to_string(index) + "] (id " + std::to_string(id) + ")";
}

std::optional<std::string> DuplicateIds(const Tables& t) {
    // The braced list runs all six searches before the loop starts; the loop then picks the first
    // problem in table order.
    for (auto problem :
         {DuplicateId("migrations", t.migrations), DuplicateId("users", t.users),
          DuplicateId("characters", t.characters), DuplicateId("characterVariants", t.characterVariants),
          DuplicateId("musicStages", t.musicStages), DuplicateId("musicStageVariants", t.musicStageVariants)}) {
        if (problem) return problem;
    }
    return std::nullopt;
}

// A new save with no rows at all passes. Otherwise the player and the migration that creates it
// must appear together, and progress needs a player.
std::optional<std::string> PlayerAndCreation(const Tables& t) {
    const auto migration = CreateUserMigration::MigrationId;
    const bool created =
        std::any_of(t.migrations.begin(), t.migrations.end(), [&](const auto& m) { return m && m->Id() == migration; });
    const bool player =
        std::any_of(t.users.begin(), t.users.end(), [](const auto& u) { return u && u->Id() == GameConst::UserId; });
    const auto m = std::to_string(migration);
    if (!t.users.empty() && !created) {
        return "users holds a player, but migrations does not record migration " + m + " that creates the player";
    }
    // Looks for the one fixed player id, so a users table that holds only other ids is reported
    // here as well.
    if (created && !player) {
        return "migrations records migration " + m + " that creates the player, but users holds no player with id " +
               std::to_string(GameConst::UserId);
    }
    // Reached with an empty users table only if the migration is not recorded either, since the
    // check above has already returned for that case.
    if (t.users.empty() && (!t.characters.empty() || !t.characterVariants.empty() || !t.musicStages.empty() ||
                            !t.musicStageVariants.empty())) {
        return "the save holds progress but no player";
    }
    return std::nullopt;
}

// Needs no master data, because both sides are in the save: a variant whose MstMusicStageId is 7
// needs a musicStages row with MstMusicStageId 7. The row's own id plays no part.
std::optional<std::string> DifficultiesOfHeldStages(const Tables& t) {
    for (std::size_t i = 0; i < t.musicStageVariants.size(); ++i) {
        if (!t.musicStageVariants[i]) continue;
        const auto& variant = *t.musicStageVariants[i];
        const bool held = std::any_of(t.musicStages.begin(), t.musicStages.end(), [&](const auto& stage) {
            return stage && stage->MstMusicStageId() == variant.MstMusicStageId();
        });
        if (!held) {
            return At("musicStageVariants", i, variant.Id()) + " is a difficulty of stage " +
                   std::to_string(variant.MstMusicStageId()) + ", which musicStages does not hold";
        }
    }
    return std::nullopt;
}

// Each variant row stores its parent's id next to its own master id, and the two can disagree. If
// master data puts character variant 12 under character 3 and the row says 4, the row is reported.
std::optional<std::string> AgreesWithMaster(const Tables& t, const IMasterRepository& master) {
    for (std::size_t i = 0; i < t.characterVariants.size(); ++i) {
        if (!t.characterVariants[i]) continue;
        const auto& record = *t.characterVariants[i];
        const auto mst = FirstWithId(master.CharacterVariants(), record.MstCharacterVariantId());
        // A variant that the lookup does not find in master data is passed over, not reported. The
        // same holds for stage variants below.
        if (mst && mst->MstCharacterId() != record.MstCharacterId()) {
            return At("characterVariants", i, record.Id()) + ": character variant " +
                   std::to_string(record.MstCharacterVariantId()) + " belongs to character " +
                   std::to_string(mst->MstCharacterId()) + ", not " + std::to_string(record.MstCharacterId());
        }
    }
    for (std::size_t i = 0; i < t.musicStageVariants.size(); ++i) {
        if (!t.musicStageVariants[i]) continue;
        const auto& record = *t.musicStageVariants[i];
        const auto mst = FirstWithId(master.MusicStageVariants(), record.MstMusicStageVariantId());
        if (mst && mst->MstMusicStageId() != record.MstMusicStageId()) {
            return At("musicStageVariants", i, record.Id()) + ": stage variant " +
                   std::to_string(record.MstMusicStageVariantId()) + " belongs to stage " +
                   std::to_string(mst->MstMusicStageId()) + ", not " + std::to_string(record.MstMusicStageId());
        }
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first problem, so one result does not mean it is the only one. A null master skips
// the last check, and an empty result then speaks only for the save itself.
std::optional<std::string> FindIncoherence(const Tables& tables, const IMasterRepository* master) {
    if (auto problem = DuplicateIds(tables)) return problem;
    if (auto problem = PlayerAndCreation(tables)) return problem;
    if (auto problem = DifficultiesOfHeldStages(tables)) return problem;
    if (master) return AgreesWithMaster(tables, *master);
    return std::nullopt;
}

}  // namespace Velmora::Data
