#pragma once

#include <cstdint>
#include <vector>

#include "Velmora.Domain/Repositories/ITransactableRepository.h"

namespace Velmora {

class ISessionRepository : public ITransactableRepository {
public:
    // Opens the save file, or starts empty when there is none. Throws UnusableSaveError for a
    // save that cannot be read.
    virtual void CreateSession() = 0;
    // Throws UnusableSaveError when what the open save holds does not hang together (a player
    // without the migration that created them, ids twice, a difficulty without its stage).
    virtual void CheckSession() = 0;
    // Throws "Duplicate Entry" for an id already recorded.
    virtual void CreateMigration(std::int32_t id) = 0;
    // Deletes the save file.
    virtual void DestroySessionCompletely() = 0;
    virtual std::vector<std::int32_t> GetMigratedList() = 0;
    virtual void CloseSession() = 0;
};

}  // namespace Velmora
