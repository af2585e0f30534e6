/*
 * Checks that the analytics service appends one JSON object per line to a private file, drops what
 * arrives while collection is off, and reports trouble through the log or a status callback
 * instead of throwing. The tests call the service and read the file at LogPath() back while the
 * service is still alive, so a record must have reached the file by the time the call returns. A
 * fixed clock makes the time stamps comparable.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Services/AnalyticsService.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace Platform {
namespace {

using Velmora::Testing::ScratchDirectory;

// A file that cannot be opened gives an empty list, because the first getline already fails.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// 2026-12-23 14:05:09.250 UTC
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798034709250LL));
}

TEST(AnalyticsService, EachEventIsOneJsonLineWithItsParametersInOrder) {
    ScratchDirectory dir;
    AnalyticsService service(dir.Path() / "data", FixedTime);
    // The explicit types decide how a value is written: the string "11" keeps its quotes, while
    // the 64-bit 123456 becomes a bare number.
    service.LogEvent("clear_stage", {{"mst_music_stage_variant_id", std::string("11")},
                                     {"score", std::int64_t{123456}},
                                     {"scoreRank", std::int64_t{4}}});
    service.LogEvent("click_qm_banner", {{"language", std::string("Japanese")}});
    service.SetUserProperty("environment", "production");

    // Parameters are expected as an array of name and value pairs, which fixes their order;
    // readers of a JSON object need not keep the order of its keys.
    EXPECT_EQ(
        Lines(service.LogPath()),
        (std::vector<std::string>{
            R"({"time":"2026-12-23T14:05:09.250Z","event":"clear_stage","params":[["mst_music_stage_variant_id","11"],["score",123456],["scoreRank",4]]})",
            R"({"time":"2026-12-23T14:05:09.250Z","event":"click_qm_banner","params":[["language","Japanese"]]})",
            R"({"time":"2026-12-23T14:05:09.250Z","user_property":"environment","value":"production"})"}));
    struct stat info {};
    ASSERT_EQ(::stat(service.LogPath().c_str(), &info), 0);
    // The mask removes the file type bits from st_mode, leaving 0600: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(service.LogPath().filename(), "analytics.jsonl");
}

TEST(AnalyticsService, LaterRunsAppendAndDisabledCollectionDropsEvents) {
    ScratchDirectory dir;
    {
        // The inner scope ends the first service before the second opens the same file, as two
        // runs of the program would.
        AnalyticsService first(dir.Path(), FixedTime);
        first.LogEvent("play_stage", {});
    }
    AnalyticsService second(dir.Path(), FixedTime);
    // The switch covers user properties as well as events. Of the four calls in this test just
    // "play_stage" and "kept" leave a line, hence the count of two.
    second.SetAnalyticsCollectionEnabled(false);
    second.LogEvent("dropped", {});
    second.SetUserProperty("environment", "production");
    second.SetAnalyticsCollectionEnabled(true);
    second.LogEvent("kept", {{"bad text", std::string("\xff\xfe")}});  // not UTF-8: replaced, not thrown
    const auto lines = Lines(second.LogPath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"play_stage\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"kept\""), std::string::npos);
}

TEST(AnalyticsService, AFailedWriteIsLoggedOnceAndNeverThrown) {
    ScratchDirectory dir;
    // A regular file where a parent directory is needed makes creation fail whatever rights the
    // user has; permission bits would not stop root.
    const auto blocker = dir.Path() / "not-a-directory";
    std::ofstream(blocker) << "x";
    Velmora::Testing::LogCapture log;
    AnalyticsService service(blocker / "data", FixedTime);
    // Starts at the opposite of the expected result, so a callback that does not run, or runs
    // after the call returns, fails the test.
    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
    service.CheckAndFixDependencies([&](AnalyticsDependencyStatus s) { status = s; });
    EXPECT_EQ(status, AnalyticsDependencyStatus::Unavailable);
    EXPECT_NO_THROW(service.LogEvent("play_stage", {}));
    EXPECT_NO_THROW(service.LogEvent("play_stage", {}));
    EXPECT_NO_THROW(service.SetUserProperty("environment", "production"));
    // Three writes fail above, but the message is logged once, so a full or read-only disk does
    // not flood the log.
    EXPECT_EQ(log.CountContaining("analytics: cannot write"), 1);
}

TEST(AnalyticsService, DependencyCheckMakesThePrivateDataDirectory) {
    ScratchDirectory dir;
    // Neither "new" nor "data" exists yet, so the check has to create both levels.
    AnalyticsService service(dir.Path() / "new" / "data");
    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Unavailable;
    service.CheckAndFixDependencies([&](AnalyticsDependencyStatus s) { status = s; });
    EXPECT_EQ(status, AnalyticsDependencyStatus::Available);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "new" / "data"));
}

}  // namespace
}  // namespace Platform
