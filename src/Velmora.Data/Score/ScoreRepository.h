/*
 * Loads charts by name and keeps the latest that loaded as the current score. A failed load leaves
 * the earlier score current, since it is replaced only after the new one is complete.
 */
#pragma once

#include <memory>

#include "Velmora.Data/Score/ChartLoadError.h"
#include "Velmora.Data/Score/MusicScoreTranslator.h"
#include "Velmora.Data/Score/ScoreDataStore.h"
#include "Velmora.Domain/Score/IScoreRepository.h"

namespace Velmora::Data {

class ScoreRepository final : public IScoreRepository {
public:
    ScoreRepository(ScoreDataStore dataStore, MusicScoreTranslator translator);

    // Throws ChartLoadError naming the chart and what is wrong with it.
    std::shared_ptr<IScore> Create(std::string_view assetPath) override;
    std::shared_ptr<IScore> GetCurrentScore() const override { return score; }

private:
    ScoreDataStore dataStore;
    MusicScoreTranslator translator;
    // Null until a first load succeeds.
    std::shared_ptr<IScore> score;
};

}  // namespace Velmora::Data
