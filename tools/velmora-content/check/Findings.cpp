/*
 * Keeps problems in the order they are reported. HasProblemsIn compares names exactly, so callers
 * must ask with the spelling they gave to Add.
 */
#include "Findings.h"

#include <algorithm>

namespace Content::Check {

void Findings::Add(std::string file, std::string place, std::string problem) {
    problems.push_back({std::move(file), std::move(place), std::move(problem)});
}

bool Findings::HasProblemsIn(const std::string& file) const {
    return std::any_of(problems.begin(), problems.end(), [&](const Problem& p) { return p.file == file; });
}

}  // namespace Content::Check
