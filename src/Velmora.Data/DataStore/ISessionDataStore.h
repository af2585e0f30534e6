#pragma once

#include <memory>
#include <vector>

#include "Velmora.Data/DataStore/IDataStore.h"
#include "Velmora.Data/DataStore/MigrationData.h"

namespace Velmora::Data {

// Opening and closing the save, and the record of applied migrations. Connect comes before
// every other call of every data-store interface.
class ISessionDataStore : public IDataStore {
public:
    // Reads the save as it is; throws UnusableSaveError for one that cannot be read.
    virtual void Connect() = 0;
    // Throws UnusableSaveError when the tables read do not hold together (FindIncoherence).
    virtual void CheckCoherence() = 0;
    virtual void CreateAndMigrateTables() = 0;
    virtual void CreateMigration(std::shared_ptr<MigrationData> migration) = 0;
    virtual const std::vector<std::shared_ptr<MigrationData>>& GetMigrations() = 0;
    // Deletes the save file and its companions and disconnects.
    virtual void Destroy() = 0;
    // Forgets the tables without saving.
    virtual void Disconnect() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Velmora::Data
