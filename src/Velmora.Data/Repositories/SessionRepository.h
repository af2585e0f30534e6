/*
 * Gives the domain a session interface over one shared store, with opening, checking, closing and
 * destroying forwarded to it. It holds no flag for whether a session is open and does not check
 * the order of calls, so that order rests with the callers and the store.
 */
#pragma once

#include <memory>

#include "Velmora.Data/DataStore/ISessionDataStore.h"
#include "Velmora.Domain/Repositories/ISessionRepository.h"

namespace Velmora::Data {

class SessionRepository final : public ISessionRepository {
public:
    explicit SessionRepository(std::shared_ptr<ISessionDataStore> store) : store(std::move(store)) {}

    ITransaction& GetTransaction() override { return store->GetTransaction(); }
    void CreateSession() override;
    void CheckSession() override { store->CheckCoherence(); }
    void CreateMigration(std::int32_t id) override;
    void DestroySessionCompletely() override { store->Destroy(); }
    std::vector<std::int32_t> GetMigratedList() override;
    void CloseSession() override { store->Disconnect(); }

private:
    std::shared_ptr<ISessionDataStore> store;
};

}  // namespace Velmora::Data
