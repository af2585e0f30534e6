#pragma once

#include <optional>
#include <string>

#include "Velmora.Data/DataStore/Tables.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"

namespace Velmora::Data {

// The format has no checksum, so damage that leaves valid JSON of the right shape is only seen by
// what the tables must hold together; the session checks this when it opens the save, before any
// migration runs on it (a player without their recorded creation would otherwise be created
// again and fail on "Duplicate Entry" at every start). Checked:
// - ids are unique within each table;
// - a player implies the migration that created them (CreateUserMigration), and that migration
//   implies the player; no progress without a player;
// - every difficulty belongs to a stage the save holds;
// - with master data: where the master entry a record names exists, the record agrees with it
//   (a character variant's character, a difficulty's stage). An id the master data does not have
//   is kept, as content an update removed or a hidden sample stage is.
// The first problem found, or nothing.
std::optional<std::string> FindIncoherence(const Tables& tables, const IMasterRepository* master = nullptr);

}  // namespace Velmora::Data
