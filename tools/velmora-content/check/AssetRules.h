#pragma once

#include "Content.h"
#include "Findings.h"

namespace Content::Check {

// The folders whose every file must be named by something: pictures by the master records,
// music by the cue sheets they name, charts by the stage variants.
inline constexpr const char* kReferencedFolders[] = {"Stages", "Characters", "Audio/Music", "Scores"};

// Run after the master and chart checks, which note what they found referenced.
void CheckAssetsReferenced(const Content& content, Findings& findings);

}  // namespace Content::Check
