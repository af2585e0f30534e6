/*
 * Sends six events through Analytics and reads the service's log file back to check what was
 * written. A real AnalyticsService writes into a scratch directory, and a fake repository supplies
 * the preferences. Each logged line is parsed as one JSON object and joined into a string, and the
 * whole list is compared at once, so the order and number of events count too.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Velmora.AppMain/Analytics/Analytics.h"
#include "support/FakePreferenceRepository.h"
#include "support/ScratchDirectory.h"

namespace Velmora::AppMain {
namespace {

TEST(Analytics, EventsReachTheServiceWithTheirNamesParametersAndValueKinds) {
    const Testing::ScratchDirectory dir;
    auto service = std::make_shared<Platform::AnalyticsService>(dir.Path());
    auto preferences = std::make_shared<Testing::FakePreferenceRepository>();
    // The banner call takes no arguments; its expected language parameter comes from this
    // preference.
    preferences->language = Velmora::Language::ChineseTraditional;
    Analytics analytics(service, preferences);

    analytics.LogPlayStage(11, 7, false);
    analytics.LogPlayStage(11, 8, true);
    analytics.LogUnlockCharacterVariant(8);
    analytics.LogUnlockMusicStage(2);
    analytics.LogClearStage(11, 123456, 4, 321);
    analytics.LogTapQMBanner();

    std::vector<std::string> events;
    // The service is still alive here, so each event must already be in the file when its log call
    // returns.
    std::ifstream in(service->LogPath());
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        // dump() keeps the quotes of strings, which tells the id "11" from the plain number
        // 123456.
        events.push_back(json["event"].get<std::string>() + " " + json["params"].dump());
    }
    EXPECT_EQ(
        events,
        (std::vector<std::string>{
            R"(play_stage [["mst_music_stage_variant_id","11"],["mst_character_variant_id","7"],["is_retry","False"]])",
            R"(play_stage [["mst_music_stage_variant_id","11"],["mst_character_variant_id","8"],["is_retry","True"]])",
            R"(unlock_character_variant [["mst_character_variant_id","8"]])",
            R"(unlock_music_stage [["mst_music_stage_id","2"]])",
            R"(clear_stage [["mst_music_stage_variant_id","11"],["score",123456],["scoreRank",4],["maxCombo",321]])",
            R"(click_qm_banner [["language","ChineseTraditional"]])"}));
}

}  // namespace
}  // namespace Velmora::AppMain
