#pragma once

#include "Velmora.Domain/Repositories/ITransaction.h"

namespace Velmora::Data {

class IDataStore {
public:
    virtual ~IDataStore() = default;
    // The store itself: one transaction shared by every repository.
    virtual ITransaction& GetTransaction() = 0;
};

}  // namespace Velmora::Data
