#pragma once

#include "Velmora.Domain/Score/IScorable.h"
#include "Velmora.Domain/Score/NoteDirection.h"

namespace Velmora {

class IProcessNote : public IScorable {
public:
    // The note has a judgement.
    virtual bool IsProcessed() const = 0;
    virtual NoteDirection Direction() const = 0;
};

}  // namespace Velmora
