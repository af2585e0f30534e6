#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Content::Check {

// One fault of the content: the resource file (relative to the resources folder, with its
// extension), where in it (a record, a note, a cue; empty for the file as a whole), and what is
// wrong, in words a content author can act on.
struct Problem {
    std::string file;
    std::string place;
    std::string problem;
};

// What a check run found: the problems, and one summary per chart for --report.
class Findings {
public:
    void Add(std::string file, std::string place, std::string problem);
    void AddSummary(nlohmann::ordered_json summary) { summaries.push_back(std::move(summary)); }

    const std::vector<Problem>& Problems() const { return problems; }
    const std::vector<nlohmann::ordered_json>& Summaries() const { return summaries; }
    // Problems found for this file so far.
    bool HasProblemsIn(const std::string& file) const;

private:
    std::vector<Problem> problems;
    std::vector<nlohmann::ordered_json> summaries;
};

}  // namespace Content::Check
