/*
 * Plays a chart at the limits of PlayLimits through the real loading and scoring code. The fixture
 * writes master data and a generated chart into a scratch folder, loads them, and creates a play
 * session from the translated fever times and rank thresholds. One test only inspects the fever
 * times at the last beat; the other presses every note through the use case and compares the
 * totals with sums it works out itself.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Repositories/PlaySessionRepository.h"
#include "Velmora.Data/Score/ScoreRepository.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/Rules/ComboFormula.h"
#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"
#include "Velmora.Domain/Rules/PlayLimits.h"
#include "Velmora.Domain/Rules/ScoreCalculator.h"
#include "Velmora.Domain/Rules/StarFomula.h"
#include "Velmora.Domain/UseCases/MusicScore/MusicScoreUseCase.h"
#include "support/FakePreferenceRepository.h"
#include "support/ScratchDirectory.h"

// The largest numbers the readers accept, played to the end: the rules' sums and products
// stay inside 32 bits (the test build stops on any signed overflow) and come out as the rules
// say, reckoned here in 64 bits.
namespace Velmora::Data {
namespace {

using Velmora::Testing::ScratchDirectory;

using nlohmann::json;

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kStage = GameConst::SampleMusicStageIdGreatherThan;  // the last one served
constexpr int kLanes = 6;
constexpr int kStepsPerSecond = 60;  // BPM 60 with 60 lines per beat: one line a frame
// Line i falls at 3322 + i / 60 seconds. The 278 seconds left in the hour hold 278 * 60 = 16680
// lines, or 100080 notes at six a line; a larger MaxNotes would need an earlier start.
constexpr int kFirstSecond = 3322;   // so that the last line lies just inside the hour

enum VariantId { kFeverOnEveryNote = 1, kFeverAtTheLastBeat = 2 };

// The fever end is fixed at the largest beat, so a variant whose fever also begins there has a
// fever of no length.
json Variant(int id, int chanceBegin, int chanceEnd, int feverBegin) {
    return {{"id", id},
            {"mstMusicStageId", kStage},
            {"difficulty", 2},
            {"difficultyLevel", 99},
            {"audioAssetPath", "a"},
            {"scoreAssetPath", "dense"},
            {"isFeverExist", true},
            {"feverChanceBeginBeatNumber", chanceBegin},
            {"feverChanceEndBeatNumber", chanceEnd},
            {"feverBeginBeatNumber", feverBegin},
            {"feverEndBeatNumber", PlayLimits::MaxBeatNumber}};
}

// The most notes a chart may have, six to a line, every one a skill note.
std::string DenseChart() {
    std::string notes;
    for (int i = 0; i < PlayLimits::MaxNotes; ++i) {
        notes += fmt::format(R"({}{{"LPB":{},"num":{},"block":{},"attributes":1}})", i == 0 ? "" : ",", kStepsPerSecond,
                             i / kLanes, i % kLanes);
    }
    // The offset comes to 3322 * 44100 = 146500200, which still fits in an int.
    return fmt::format(R"({{"maxBlock":{},"BPM":60,"offset":{},"notes":[{}]}})", kLanes, kFirstSecond * 44100, notes);
}

class AcceptedExtremesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(scratch.Path() / "Masters");
        std::filesystem::create_directories(scratch.Path() / "Scores");
        // In these initialisers a list of pairs that each start with a string becomes an object,
        // so the extra braces around one are what make it an array of one row. The character
        // variant finds its preset by playingPresetId, hence the same kMaxInt in both places.
        const json characters = {
            {"Characters", {{{"id", 1}, {"flavorTextJP", ""}, {"flavorTextZHTW", ""}, {"flavorTextEN", ""}}}},
            {"CharacterVariants",
             {{{"id", 1},
               {"mstCharacterId", 1},
               {"nameJP", ""},
               {"nameZHTW", ""},
               {"nameEN", ""},
               {"imagePath", ""},
               {"cutinAssetPath", ""},
               {"iconPath", ""},
               {"activationRequiredExp", kMaxInt},
               {"playingPresetId", kMaxInt}}}},
            {"CharacterMessages", json::array()},
            {"CharacterStageMessages", json::array()},
            {"PlayingPresets",
             {{{"id", kMaxInt},
               {"hpRecovery", PlayLimits::MaxHpRecovery},
               {"perfectBonus", PlayLimits::MaxPerfectBonus},
               {"assumedScoreRank", 5}}}}};
        const json stages = {{"MusicStages",
                              {{{"id", kStage},
                                {"name", ""},
                                {"artworkPath", ""},
                                {"artworkThumbnailPath", ""},
                                {"previewAudioAssetPath", ""},
                                {"backgroundAssetPath", ""},
                                {"requiredUserRank", kMaxInt}}}},
                             {"MusicStageVariants",
                              {Variant(kFeverOnEveryNote, 0, PlayLimits::MaxBeatNumber, 0),
                               Variant(kFeverAtTheLastBeat, PlayLimits::MaxBeatNumber, PlayLimits::MaxBeatNumber,
                                       PlayLimits::MaxBeatNumber)}}};
        // Each stream is a temporary, closed at the end of its statement, so the files are
        // complete before the master data is loaded.
        std::ofstream(scratch.Path() / "Masters/MstCharacters.json") << characters.dump();
        std::ofstream(scratch.Path() / "Masters/MstMusicStages.json") << stages.dump();
        std::ofstream(scratch.Path() / "Scores/dense.json") << DenseChart();
        master->LoadWithLanguage(Language::English);
    }

    // Needs the master data loaded. Creating the chart and the session also makes them current in
    // their repositories, which is how the use case later finds them without being handed either.
    std::shared_ptr<IPlaySession> CreatePlay(int variantId) {
        const auto& variant = *FirstWithId(master->MusicStageVariants(), variantId);
        const auto chart = scores->Create(variant.ScoreAssetPath());
        // The 1 selects the only character variant, whose preset carries the largest bonus and
        // recovery.
        return sessions->Create(variantId, 1, FeverTimeInfoTranslator::Translate(variant, *chart),
                                ScoreCalculator::GetRatingBaseScore(*chart, variant.FeverBeginBeatNumber()));
    }

    // Must stay first: the stores below take their folder from it, and the sessions in turn take
    // the master store.
    ScratchDirectory scratch;
    std::shared_ptr<MasterDataStore> master =
        std::make_shared<MasterDataStore>(Platform::ResourceFolder(scratch.Path()));
    std::shared_ptr<ScoreRepository> scores = std::make_shared<ScoreRepository>(
        ScoreDataStore(Platform::ResourceFolder(scratch.Path())), MusicScoreTranslator());
    std::shared_ptr<PlaySessionRepository> sessions = std::make_shared<PlaySessionRepository>(master);
};

TEST_F(AcceptedExtremesTest, FeverAtTheLastBeatStaysInRange) {
    const auto play = CreatePlay(kFeverAtTheLastBeat);
    // Four lines to a beat, and at BPM 60 a beat lasts one second, so the begin time equals the
    // beat number. The chance window opens and closes on the same beat and holds no notes.
    EXPECT_EQ(play->FeverTimeInfo().FeverLineNumber, PlayLimits::MaxBeatNumber * 4);
    EXPECT_EQ(play->FeverTimeInfo().NotesCount, 0);
    EXPECT_FLOAT_EQ(play->FeverTimeInfo().FeverBeginTime, static_cast<float>(PlayLimits::MaxBeatNumber));
}

TEST_F(AcceptedExtremesTest, AnAllPerfectPlayOfTheDensestChartWithTheLargestBonus) {
    const auto play = CreatePlay(kFeverOnEveryNote);
    const std::int64_t perfect = 200;
    std::int64_t all = 0;       // the rank thresholds' all-Perfect play: bonus 1, every note doubled
    std::int64_t expected = 0;  // this play: the largest bonus, doubled once the fever is triggered
    // Widened before multiplying, then rounded down: 7 notes would require 420 / 100 = 4.
    const std::int64_t required = std::int64_t{PlayLimits::MaxNotes} * 60 / 100;
    for (int combo = 1; combo <= PlayLimits::MaxNotes; ++combo) {
        all += ComboFormula::ComboScore(combo, static_cast<int>(perfect)) * 2;
        const int points = ComboFormula::ComboScore(combo, static_cast<int>(perfect * PlayLimits::MaxPerfectBonus));
        // The note that reaches the required count is already doubled. With 100 notes, 60 would be
        // required: combos 1 to 59 count once, 60 to 100 twice.
        expected += combo >= required ? points * 2 : points;
    }
    EXPECT_EQ(play->RatingBaseScore().SRankScore, all);
    EXPECT_EQ(play->RatingBaseScore().MaxScore, 3 * all);
    EXPECT_EQ(play->FeverTimeInfo().FeverRequiredCount, required);

    MusicScoreUseCase music(master, scores, sessions, std::make_shared<Testing::FakePreferenceRepository>(),
                            std::make_shared<UniformNoteScorer>(), {});
    music.Init();
    const auto chart = scores->GetCurrentScore();
    // Rounds up so that a partly filled last line is played too: 13 notes give (13 + 5) / 6 = 3
    // lines.
    const auto lineCount = (PlayLimits::MaxNotes + kLanes - 1) / kLanes;
    std::int64_t ticked = 0;
    std::size_t perfects = 0;
    for (int line = 0; line < lineCount; ++line) {
        // Lane 0 has one trigger per line, so the line number serves as its index. Pressing at the
        // exact time is what earns a Perfect.
        const float time = chart->Lanes()[0]->TapKeyTriggers()[static_cast<std::size_t>(line)]->ExactTime();
        for (int lane = 0; lane < kLanes && line * kLanes + lane < PlayLimits::MaxNotes; ++lane) {
            music.StartPressLane(lane, time);
            music.ReleasePressLane(lane, time);
        }
        // Ticked once per line, after all its lanes are pressed, so the results arrive in combo
        // order line by line.
        for (const auto& result : music.Tick(time)) {
            ticked += result.Score;
            perfects += result.ScoreResult.Result == NoteResult::Perfect ? 1 : 0;
        }
    }
    EXPECT_EQ(perfects, static_cast<std::size_t>(PlayLimits::MaxNotes));
    // The score is checked twice, as the sum of the results Tick returned and as the session's own
    // total.
    EXPECT_EQ(ticked, expected);
    EXPECT_EQ(play->Score(), expected);
    EXPECT_EQ(play->MaxComboCount(), PlayLimits::MaxNotes);
    // The largest recovery does not lift the hit points above their starting value.
    EXPECT_EQ(play->HitPoint(), GameConst::PlayerStartHitPoint);
    EXPECT_EQ(StarFomula::StarCount(play->Score(), play->RatingBaseScore()), ScoreRank::SS);
}

}  // namespace
}  // namespace Velmora::Data
