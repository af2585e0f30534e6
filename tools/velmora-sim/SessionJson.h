#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/InputResult.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionResult.h"

namespace VelmoraSim {

// Every member of the play by its name; the fever data and thresholds as objects, the playing
// preset as its master id.
nlohmann::ordered_json SessionJson(const Velmora::IPlaySession& session);

// Every member of the result by its name, ranks as integers.
nlohmann::ordered_json ResultJson(const Velmora::IPlaySessionResult& result);

// What the reward of the play left beside its result.
void AddUnlocks(nlohmann::ordered_json& answer, const Velmora::IPlaySessionRepository& sessions);

// As the runner answers a press or a flick: the hit group by its index in the chart's group list.
void AddInputResult(nlohmann::ordered_json& answer, const Velmora::InputResult& input, const Velmora::IScore* chart);

}  // namespace VelmoraSim
