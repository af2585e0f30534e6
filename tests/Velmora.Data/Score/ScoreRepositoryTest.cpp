/*
 * Loads chart files by name from a fixture folder through a real data store and translator, and
 * checks which chart the repository then holds as current. A successful Create replaces the
 * current chart with a new object; a failed one throws ChartLoadError and leaves it as it was.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Velmora.Data/Score/ScoreRepository.h"

namespace Velmora::Data {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Without the environment variable the path is relative, so the tests must then run from the
// folder that contains "tests".
std::filesystem::path FixtureRoot() {
    const char* testData = std::getenv("VELMORA_TEST_DATA");
    return std::filesystem::path(testData != nullptr ? testData : "tests") / "Velmora.Data" / "Score" / "fixtures";
}

ScoreRepository MakeRepository() {
    return ScoreRepository(ScoreDataStore(Platform::ResourceFolder(FixtureRoot())), MusicScoreTranslator());
}

// Returns the error text of a failed Create. If the chart loads, the test is marked failed and
// empty text comes back; exceptions of other types pass through.
std::string CreateError(ScoreRepository& repository, const std::string& name) {
    try {
        repository.Create(name);
    } catch (const ChartLoadError& error) {
        return error.what();
    }
    ADD_FAILURE() << "chart " << name << " was accepted";
    return {};
}

TEST(ScoreRepository, HasNoChartUntilTheFirstCreate) {
    EXPECT_EQ(MakeRepository().GetCurrentScore(), nullptr);
}

TEST(ScoreRepository, CreateLoadsFromScoresAndKeepsTheChartAsCurrent) {
    auto repository = MakeRepository();
    const auto chart = repository.Create("two_taps");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->LongNotes().size(), 2u);
    EXPECT_EQ(repository.GetCurrentScore(), chart);

    // A retried play judges fresh notes.
    const auto again = repository.Create("two_taps");
    EXPECT_NE(again, chart);
    EXPECT_EQ(repository.GetCurrentScore(), again);
}

TEST(ScoreRepository, FailedCreateNamesTheChartAndKeepsTheCurrentOne) {
    auto repository = MakeRepository();
    const auto chart = repository.Create("two_taps");

    EXPECT_THAT(CreateError(repository, "block_outside"),
                AllOf(HasSubstr("Scores/block_outside"), HasSubstr("notes[0]: block 6 is outside")));
    EXPECT_THAT(CreateError(repository, "missing"), AllOf(HasSubstr("Scores/missing"), HasSubstr("not found")));
    EXPECT_THAT(CreateError(repository, "../Score/fixtures/Scores/two_taps"), HasSubstr("leaves the resources folder"));
    // Compares pointers: after three failures the very same chart object is still current.
    EXPECT_EQ(repository.GetCurrentScore(), chart);
}

}  // namespace
}  // namespace Velmora::Data
