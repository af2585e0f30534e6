#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Velmora.Domain/Entities/User.h"
#include "Velmora.Domain/Repositories/ITransactableRepository.h"

namespace Velmora {

class IUserRepository : public ITransactableRepository {
public:
    virtual bool IsExists() = 0;
    // Loads the user and makes it the current user. Throws when there is no such user.
    virtual std::shared_ptr<User> FetchUser(std::int32_t id) = 0;
    // The same object until the next FetchUser; empty before the first.
    virtual std::shared_ptr<User> GetCurrentUser() const = 0;
    virtual void CreateUser(std::int32_t id, std::int32_t defaultCharacterVariant, const std::string& releaseNote) = 0;
    // Throws when no record has the user's id.
    virtual void UpdateUser(const User& user) = 0;
};

}  // namespace Velmora
