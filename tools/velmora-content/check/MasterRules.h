#pragma once

#include <map>
#include <string>

#include "Content.h"
#include "Findings.h"

namespace Content::Check {

// A stage's music as the game loads it: the cue sheet's file and the length of its "Default" cue.
struct Music {
    std::string file;
    double seconds = 0.0;
};

// Every master record holds together (unique ids, references that lead somewhere, texts in
// every language, rank lines for every rank, difficulties and levels that make a ladder, a
// stage open from the start), and every path a record names is there: pictures, charts, the
// music's cue sheet with its "Default" cue and the preview cue, each of which must load.
// Returns the music that loaded, by audio asset path.
std::map<std::string, Music> CheckMasters(Content& content, Findings& findings);

}  // namespace Content::Check
