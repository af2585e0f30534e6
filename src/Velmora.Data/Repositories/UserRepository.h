/*
 * Keeps users in the save data and remembers the one fetched last. User records go through one
 * store, while the transaction comes from the general data store. Creating or updating a user does
 * not change which entity is current.
 */
#pragma once

#include <memory>

#include "Velmora.Data/DataStore/IDataStore.h"
#include "Velmora.Data/DataStore/IUserDataStore.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"

namespace Velmora::Data {

class UserRepository final : public IUserRepository {
public:
    UserRepository(std::shared_ptr<IUserDataStore> store, std::shared_ptr<IDataStore> dataStore);

    ITransaction& GetTransaction() override { return dataStore->GetTransaction(); }
    bool IsExists() override;
    std::shared_ptr<User> FetchUser(std::int32_t id) override;
    std::shared_ptr<User> GetCurrentUser() const override { return currentUser; }
    void CreateUser(std::int32_t id, std::int32_t defaultCharacterVariant, const std::string& releaseNote) override;
    void UpdateUser(const User& user) override;

private:
    std::shared_ptr<UserData> Find(std::int32_t id);

    std::shared_ptr<IUserDataStore> store;
    std::shared_ptr<IDataStore> dataStore;
    // Null until FetchUser first succeeds. A fetch that throws leaves the earlier user in place.
    std::shared_ptr<User> currentUser;
};

}  // namespace Velmora::Data
