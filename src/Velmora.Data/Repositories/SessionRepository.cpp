/*
 * Opens the save session and keeps the list of migrations by id, turning plain ids into store
 * records and back.
 */
#include "Velmora.Data/Repositories/SessionRepository.h"

namespace Velmora::Data {

void SessionRepository::CreateSession() {
    // The connection has to be open before the tables are created or migrated.
    store->Connect();
    store->CreateAndMigrateTables();
}

void SessionRepository::CreateMigration(std::int32_t id) {
    auto record = std::make_shared<MigrationData>();
    record->SetId(id);
    store->CreateMigration(std::move(record));
}

std::vector<std::int32_t> SessionRepository::GetMigratedList() {
    std::vector<std::int32_t> ids;
    for (const auto& record : store->GetMigrations()) {
        ids.push_back(record->Id());
    }
    return ids;
}

}  // namespace Velmora::Data
