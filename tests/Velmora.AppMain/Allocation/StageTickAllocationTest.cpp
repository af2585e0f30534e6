/*
 * Plays every stage variant in the master data to its end with a simulated player and counts what
 * the frames allocate. For each variant a new Play wires a MusicScoreUseCase to one Outputs
 * object, and an Autoplayer built from that use case's own score gives it input before each Tick.
 * Early frames run uncounted as a warm-up, later ones go through AllocationsDuring. The judged
 * results, combo and shown notes are then compared with the chart's note count, so a loop that
 * judged too little cannot pass merely because it allocated nothing.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Services/ResourceFolder.h"
#include "Velmora.AppMain/Play/Autoplayer.h"
#include "Velmora.Data/Master/MasterDataStore.h"
#include "Velmora.Data/Score/ScoreRepository.h"
#include "Velmora.Data/Score/UniformNoteScorer.h"
#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/Rules/FeverTimeInfoTranslator.h"
#include "Velmora.Domain/UseCases/MusicScore/MusicScoreUseCase.h"
#include "support/CountingAllocator.h"
#include "support/FakeMaster.h"
#include "support/FakePlaySessionRepository.h"
#include "support/FakePreferenceRepository.h"

namespace Velmora::Testing {
namespace {

using Velmora::Testing::FakeMaster;
using Velmora::Testing::FakePlaySessionRepository;
using Velmora::Testing::FakePreferenceRepository;

// The play scene's outputs, counting what they are told (counting allocates nothing).
struct Outputs final : IComboOutput, IFeverOutput, ISkillPresenter, INoteResultPresenter {
    // Keeps the peak, not the latest count: if the combo broke, the peak would stay below the
    // chart's note count and the test's final comparison would fail.
    void UpdateComboCount(int count) override { maxCombo = std::max(maxCombo, count); }
    void TriggerFeverChance(bool) override { ++feverCalls; }
    void TriggerFever(bool) override { ++feverCalls; }
    void SkillActivate(const SkillEvent&) override { ++skills; }
    void DisplayNoteResult(NoteResult) override { ++shown; }
    int maxCombo = 0, feverCalls = 0, skills = 0, shown = 0;
};

// One play of a shipped stage variant, composed as the play scene composes it, with the
// master data and the chart read from the game's resources.
struct Play {
    Play(std::shared_ptr<Data::MasterDataStore> master, const IMstMusicStageVariant& variant) : master(master) {
        const Platform::ResourceFolder resources(Platform::ResourceFolder::DefaultRoot());
        scores = std::make_shared<Data::ScoreRepository>(Data::ScoreDataStore(resources), Data::MusicScoreTranslator());
        const auto chart = scores->Create(variant.ScoreAssetPath());
        // The session repository gets its own FakeMaster, filled with just the real character
        // variants and presets, while the use case below works on the real store.
        auto sessionMaster = std::make_shared<FakeMaster>();
        sessionMaster->characterVariants = master->CharacterVariants();
        sessionMaster->presets = master->PlayingPresets();
        sessions = std::make_shared<FakePlaySessionRepository>(sessionMaster);
        // The chart has to be read first, because the fever times are translated from the variant
        // and the chart together. front() needs at least one character variant in the master data.
        sessions->Create(variant.Id(), master->CharacterVariants().front()->Id(),
                         FeverTimeInfoTranslator::Translate(variant, *chart), RatingBaseScore{});
        MusicScoreUseCase::Outputs wiring;
        // The wiring holds the address of this Play's own outputs member, so a Play must stay
        // where it was constructed.
        wiring.feverOutputs = {&outputs};
        wiring.comboOutputs = {&outputs};
        wiring.skillPresenter = &outputs;
        wiring.noteResultPresenter = &outputs;
        music =
            std::make_unique<MusicScoreUseCase>(master, scores, sessions, std::make_shared<FakePreferenceRepository>(),
                                                std::make_shared<Data::UniformNoteScorer>(), wiring);
        music->Init();
    }

    std::shared_ptr<Data::MasterDataStore> master;
    std::shared_ptr<Data::ScoreRepository> scores;
    std::shared_ptr<FakePlaySessionRepository> sessions;
    // Declared before music, so it is destroyed after it and the use case's pointers to it stay
    // valid.
    Outputs outputs;
    std::unique_ptr<MusicScoreUseCase> music;
};

// Every shipped stage played through by a perfect player at 60 frames a second from the
// lead-in on: after the first second, no input call and no tick allocates.
TEST(StageTicks, AutoplayedStagesAllocateNothingAfterTheFirstSecond) {
    auto master =
        std::make_shared<Data::MasterDataStore>(Platform::ResourceFolder(Platform::ResourceFolder::DefaultRoot()));
    master->LoadWithLanguage(Language::English);
    // With no variants the loop below would not run and the test would pass without checking
    // anything.
    ASSERT_FALSE(master->MusicStageVariants().empty());
    for (const auto& variant : master->MusicStageVariants()) {
        SCOPED_TRACE(variant->ScoreAssetPath());
        Play play(master, *variant);
        AppMain::Autoplayer player(*play.music->GetScore());
        const float endTime = player.LastNoteEndTime() + 0.5f;
        // Declared outside the loop so that its capacity, once grown, is reused by later frames.
        std::vector<TickResult> results;
        std::size_t allocations = 0;
        std::size_t judged = 0;
        for (int frame = 0;; ++frame) {
            // Computed from the frame number instead of adding up steps, so rounding errors do not
            // pile up: frame 90 is 1.5 s after the offset.
            const float time = static_cast<float>(static_cast<double>(GameConst::CueSheetDefaultOffset) + frame / 60.0);
            if (time > endTime) {
                break;
            }
            const auto step = [&] {
                player.PlayUntil(time, *play.music);
                play.music->Tick(time, results);
            };
            // Frames 0 to 59 are the warm-up; frame 60, exactly one second in, is the first one
            // counted.
            if (frame < 60) {
                step();
            } else {
                allocations += AllocationsDuring(step);
            }
            // The sum matches the note count only if each Tick leaves just its own results in the
            // vector.
            judged += results.size();
        }
        EXPECT_EQ(allocations, 0u);
        // A whole play was judged: every note, each Perfect.
        const auto notes = static_cast<int>(play.music->GetScore()->LongNoteLookUp().size());
        EXPECT_EQ(judged, static_cast<std::size_t>(notes));
        EXPECT_EQ(play.outputs.maxCombo, notes);
        EXPECT_EQ(play.outputs.shown, notes);
    }
}

}  // namespace
}  // namespace Velmora::Testing
