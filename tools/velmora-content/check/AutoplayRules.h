#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Content.h"
#include "Findings.h"

namespace Content::Check {

// A sloppy player: every touch spread evenly over ± this many seconds around its note.
inline constexpr float kSloppySeconds = 0.060f;
// The sloppy plays of each Normal chart, one per seed.
inline constexpr std::uint32_t kSloppySeeds[] = {1, 2, 3};

struct PlayedVariant {
    std::int32_t id = 0;
    std::string chartFile;
    bool normal = false;
};

// Plays every variant through the game's own use cases (the simulator's session and autoplayer,
// on a save of its own in a scratch folder): a perfect play must be a full combo of rank S or
// better, and a sloppy play (±60 ms) of every Normal variant must clear it. Adds "perfect" and
// "sloppy" to each variant's summary.
void CheckAutoplays(const Content& content, const std::vector<PlayedVariant>& variants,
                    std::map<std::int32_t, nlohmann::ordered_json>& summaries, Findings& findings);

}  // namespace Content::Check
