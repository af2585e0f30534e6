#pragma once

#include <functional>

namespace Velmora {

// One unit of work over the save file: the writes made inside the statement stay in memory and
// the file is written once when it ends. Every repository hands out the same transaction, so a
// use case may write through several of them inside one statement.
class ITransaction {
public:
    virtual ~ITransaction() = default;
    virtual void Do(const std::function<void()>& statement) = 0;
};

}  // namespace Velmora
