#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"
#include "support/FakeCharts.h"
#include "support/FakeMaster.h"

namespace Velmora {
namespace {

using Testing::MakeChart;
using Testing::TapSpec;

Testing::FakeStageVariant FeverVariant(bool feverExists, int chanceBegin, int chanceEnd, int feverBegin) {
    Testing::FakeStageVariant variant(1, 1, GameDifficulty::Normal);
    variant.feverExist = feverExists;
    variant.chanceBegin = chanceBegin;
    variant.chanceEnd = chanceEnd;
    variant.feverBegin = feverBegin;
    return variant;
}

TEST(FeverTimeInfoTranslator, ChanceOfBeats32To64At120Bpm) {
    // 25 notes inside [16 s, 32 s), one just before, one exactly at the closing time.
    std::vector<TapSpec> planned{{0, 15.9f, 0}, {5, 32.0f, 0}};
    for (int i = 0; i < 25; ++i) {
        planned.push_back({i % 6, 16.0f + static_cast<float>(i) * 0.5f, 0});
    }
    const auto chart = MakeChart(planned);
    const FeverTimeInfo info = FeverTimeInfoTranslator::Translate(FeverVariant(true, 32, 64, 66), *chart);
    EXPECT_EQ(info, (FeverTimeInfo{true, 16.0f, 32.0f, 33.0f, 25, 15, 264}));
}

TEST(FeverTimeInfoTranslator, TimesUseTheReciprocalOfBeatsPerSecond) {
    // At 128 BPM 1 / (128 / 60) is one ulp below 60 / 128, so the chance opens a hair before
    // 15 s and a note written on beat 32 (15.0 s) is inside it, one on beat 64 (30.0 s) outside.
    const auto chart = MakeChart({{0, 15.0f, 128}, {0, 30.0f, 256}}, 6, 128.0f);
    const FeverTimeInfo info = FeverTimeInfoTranslator::Translate(FeverVariant(true, 32, 64, 64), *chart);
    EXPECT_EQ(info.FeverChanceBeginTime, 14.999999f);
    EXPECT_LT(info.FeverChanceEndTime, 30.0f);
    EXPECT_EQ(info.NotesCount, 1);
    EXPECT_EQ(info.FeverRequiredCount, 0);
}

TEST(FeverTimeInfoTranslator, AllBeatsZeroGiveAnEmptyChance) {
    const auto chart = MakeChart({{0, 0.0f, 0}, {1, 0.5f, 4}});
    const FeverTimeInfo info = FeverTimeInfoTranslator::Translate(FeverVariant(false, 0, 0, 0), *chart);
    EXPECT_EQ(info, (FeverTimeInfo{false, 0.0f, 0.0f, 0.0f, 0, 0, 0}));
}

}  // namespace
}  // namespace Velmora
