#include "Velmora.Data/Score/ScoreRepository.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "Velmora.Data/Score/ChartLoadError.h"

namespace Velmora::Data {

ScoreRepository::ScoreRepository(ScoreDataStore dataStore_, MusicScoreTranslator translator_)
    : dataStore(std::move(dataStore_)), translator(std::move(translator_)) {}

std::shared_ptr<IScore> ScoreRepository::Create(std::string_view assetPath) {
    std::shared_ptr<IScore> created;
    try {
        created = translator.Translate(dataStore.Get(assetPath));
    } catch (const std::exception& error) {
        // The reader and translator know what is wrong but not which chart it is.
        throw ChartLoadError(fmt::format("chart \"Scores/{}\": {}", assetPath, error.what()));
    }
    score = std::move(created);
    return score;
}

}  // namespace Velmora::Data
