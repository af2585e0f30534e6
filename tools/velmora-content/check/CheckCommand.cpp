/*
 * Runs the content checks over one Content and one Findings, then prints the result as JSON lines.
 * The order matters: the master check yields the music lengths that the chart check needs, the
 * chart check yields the charts for the autoplays, and the search for unused files reads the
 * references collected before it.
 */
#include "CheckCommand.h"

#include <iostream>
#include <ostream>

#include "AssetRules.h"
#include "AutoplayRules.h"
#include "CareerRules.h"
#include "ChartPass.h"
#include "Content.h"
#include "MasterRules.h"

namespace Content::Check {

Findings CheckResources(const std::filesystem::path& resources) {
    Findings findings;
    Content content(resources);
    LoadMasters(content, findings);
    const auto music = CheckMasters(content, findings);
    auto charts = CheckCharts(content, music, findings);
    CheckAutoplays(content, charts.playable, charts.summaries, findings);
    CheckAssetsReferenced(content, findings);
    for (const auto id : charts.order) {
        // Summaries go out in the order the chart check lists, after the autoplay check has had
        // them.
        findings.AddSummary(std::move(charts.summaries[id]));
    }
    // Pacing is measured on content that is otherwise sound: a broken chart or record would
    // only distort the careers.
    if (findings.Problems().empty()) {
        CheckCareers(content, findings);
    } else {
        std::cerr << "velmora-content: unlock pacing not checked until the problems above are mended\n";
    }
    return findings;
}

int WriteFindings(const Findings& findings, bool summaries, std::ostream& out) {
    for (const auto& problem : findings.Problems()) {
        // Indent -1 keeps each object on one line, and invalid UTF-8 in a message is replaced
        // where the default handler would throw.
        out << nlohmann::ordered_json{{"file", problem.file}, {"place", problem.place}, {"problem", problem.problem}}
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
    }
    if (summaries) {
        for (const auto& summary : findings.Summaries()) {
            out << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        }
    }
    out.flush();
    return findings.Problems().empty() ? 0 : 1;
}

}  // namespace Content::Check
