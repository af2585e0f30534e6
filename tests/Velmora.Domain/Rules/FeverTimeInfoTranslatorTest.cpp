#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChartBuilder.h"
#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"

namespace Velmora {
namespace {

using Testing::PlannedNote;
using Testing::SingleNoteChart;

class FakeVariant final : public IMstMusicStageVariant {
public:
    FakeVariant(bool feverExists, int chanceBegin, int chanceEnd, int feverBegin)
        : feverExists(feverExists), chanceBegin(chanceBegin), chanceEnd(chanceEnd), feverBegin(feverBegin) {}

    std::int32_t Id() const override { return 1; }
    std::int32_t MstMusicStageId() const override { return 1; }
    GameDifficulty Difficulty() const override { return GameDifficulty::Normal; }
    std::int32_t DifficultyLevel() const override { return 1; }
    const std::string& AudioAssetPath() const override { return path; }
    const std::string& ScoreAssetPath() const override { return path; }
    bool IsFeverExist() const override { return feverExists; }
    std::int32_t FeverChanceBeginBeatNumber() const override { return chanceBegin; }
    std::int32_t FeverChanceEndBeatNumber() const override { return chanceEnd; }
    std::int32_t FeverBeginBeatNumber() const override { return feverBegin; }

private:
    bool feverExists;
    int chanceBegin;
    int chanceEnd;
    int feverBegin;
    std::string path = "stage";
};

TEST(FeverTimeInfoTranslator, ChanceOfBeats32To64At120Bpm) {
    // 25 notes inside [16 s, 32 s), one just before, one exactly at the closing time.
    std::vector<PlannedNote> planned{{0, 0, 15.9f}, {5, 0, 32.0f}};
    for (int i = 0; i < 25; ++i) {
        planned.push_back({i % 6, 0, 16.0f + static_cast<float>(i) * 0.5f});
    }
    const auto chart = SingleNoteChart(120.0f, 6, planned);
    const FeverTimeInfo info = FeverTimeInfoTranslator::Translate(FakeVariant(true, 32, 64, 66), *chart);
    EXPECT_EQ(info, (FeverTimeInfo{true, 16.0f, 32.0f, 33.0f, 25, 15, 264}));
}

TEST(FeverTimeInfoTranslator, TimesUseTheReciprocalOfBeatsPerSecond) {
    // At 128 BPM 1 / (128 / 60) is one ulp below 60 / 128, so the chance opens a hair before
    // 15 s and a note written on beat 32 (15.0 s) is inside it, one on beat 64 (30.0 s) outside.
    const auto chart = SingleNoteChart(128.0f, 6, {{0, 128, 15.0f}, {0, 256, 30.0f}});
    const FeverTimeInfo info = FeverTimeInfoTranslator::Translate(FakeVariant(true, 32, 64, 64), *chart);
    EXPECT_EQ(info.FeverChanceBeginTime, 14.999999f);
    EXPECT_LT(info.FeverChanceEndTime, 30.0f);
    EXPECT_EQ(info.NotesCount, 1);
    EXPECT_EQ(info.FeverRequiredCount, 0);
}

TEST(FeverTimeInfoTranslator, AllBeatsZeroGiveAnEmptyChance) {
    const auto chart = SingleNoteChart(120.0f, 6, {{0, 0, 0.0f}, {1, 4, 0.5f}});
    const FeverTimeInfo info = FeverTimeInfoTranslator::Translate(FakeVariant(false, 0, 0, 0), *chart);
    EXPECT_EQ(info, (FeverTimeInfo{false, 0.0f, 0.0f, 0.0f, 0, 0, 0}));
}

}  // namespace
}  // namespace Velmora
