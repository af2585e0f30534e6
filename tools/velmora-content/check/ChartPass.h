#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AutoplayRules.h"
#include "Content.h"
#include "Findings.h"
#include "MasterRules.h"

namespace Content::Check {

struct ChartPassResult {
    std::vector<PlayedVariant> playable;                       // the variants whose chart loads
    std::map<std::int32_t, nlohmann::ordered_json> summaries;  // by variant id, in master order
    std::vector<std::int32_t> order;
};

// Loads the chart of every stage variant as the game does and checks it: playable, inside its
// music, its fever placed inside it, and each harder difficulty of a stage denser than the one
// before. Every chart file under Scores/ that a variant names counts as referenced.
ChartPassResult CheckCharts(Content& content, const std::map<std::string, Music>& music, Findings& findings);

}  // namespace Content::Check
