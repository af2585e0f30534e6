#pragma once

#include <memory>
#include <string_view>

#include "Velmora.Domain/Score/IScore.h"

namespace Velmora {

// Loads charts and keeps the last one loaded as the current chart of the play.
class IScoreRepository {
public:
    virtual ~IScoreRepository() = default;
    // A fresh chart model each time, so a retried play judges fresh notes. On failure the
    // current chart stays as it was.
    virtual std::shared_ptr<IScore> Create(std::string_view assetPath) = 0;
    // Null until the first successful Create.
    virtual std::shared_ptr<IScore> GetCurrentScore() const = 0;
};

}  // namespace Velmora
