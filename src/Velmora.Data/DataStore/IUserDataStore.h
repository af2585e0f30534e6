#pragma once

#include <memory>
#include <vector>

#include "Velmora.Data/DataStore/UserData.h"

namespace Velmora::Data {

// Get returns the live list: change a record found in it, then hand it to Update. Create gives
// a record with Id 0 the next free id and sets it on the object.
class IUserDataStore {
public:
    virtual ~IUserDataStore() = default;
    virtual const std::vector<std::shared_ptr<UserData>>& GetUsers() = 0;
    virtual void CreateUser(std::shared_ptr<UserData> user) = 0;
    virtual void UpdateUser(std::shared_ptr<UserData> user) = 0;
};

}  // namespace Velmora::Data
