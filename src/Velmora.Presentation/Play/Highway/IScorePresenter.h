/*
 * Hands out the score's view model; the caller owns it through the returned unique_ptr.
 */
#pragma once

#include <memory>

#include "Velmora.Presentation/Play/Highway/ScoreViewModels.h"

namespace Velmora::Presentation {

class IScorePresenter {
public:
    virtual ~IScorePresenter() = default;
    virtual std::unique_ptr<IScoreViewModel> GetScore() = 0;
};

}  // namespace Velmora::Presentation
