#pragma once

#include "Velmora.Domain/Repositories/ITransaction.h"

namespace Velmora {

// Every repository over the save file hands out the same transaction, so a use case can write
// through several repositories and have the file written once.
class ITransactableRepository {
public:
    virtual ~ITransactableRepository() = default;
    virtual ITransaction& GetTransaction() = 0;
};

}  // namespace Velmora
