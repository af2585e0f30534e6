#pragma once

#include <filesystem>
#include <iosfwd>

#include "Findings.h"

namespace Content::Check {

// Everything the content checker checks, over one resources folder, in this order: master
// records and the paths they name, every chart, then autoplays of every chart, then files that
// nothing refers to.
Findings CheckResources(const std::filesystem::path& resources);

// Writes the findings as JSON lines: one per problem,
//   {"file":"Scores/x.json","place":"notes[3] (beat 16, lane 3)","problem":"…"}
// then, with `summaries`, one per chart ({"report":"chart",…}). Returns the exit status: 0
// when there is no problem, 1 otherwise.
int WriteFindings(const Findings& findings, bool summaries, std::ostream& out);

}  // namespace Content::Check
