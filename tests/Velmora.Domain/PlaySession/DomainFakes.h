/*
 * Gives use-case tests fakes that hold their state in public fields, to be filled or changed
 * directly. FakeMaster keeps the master lists, and FakePlaySessionRepository::Create finds a
 * character variant and its preset there, so a test fills the lists before it creates a play.
 * MakeChart builds a real SimpleScore out of TapSpecs, FakeScoreRepository serves it as the
 * current chart, and FakeScorer judges its notes by time alone. The master data is shared by
 * pointer, so later edits to the lists are seen by whoever holds the same FakeMaster.
 */
#pragma once

// Small stand-ins for master data, charts, the note scorer and preferences, shared by the
// domain's use-case tests.

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Velmora.Domain/Master/IMstMusicStage.h"
#include "Velmora.Domain/Master/IMstMusicStageVariant.h"
#include "Velmora.Domain/Master/IMstPlayingPreset.h"
#include "Velmora.Domain/Master/MstCharacter.h"
#include "Velmora.Domain/Master/MstCharacterMessage.h"
#include "Velmora.Domain/Master/MstCharacterVariant.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Score/INoteScorer.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Domain/Score/SimpleScore.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySession.h"
#include "support/FakePreferenceRepository.h"

namespace Velmora::Testing {

struct FakePreset final : IMstPlayingPreset {
    // Parameters and members share their names; in id(id) the outer name is the member and the
    // inner one the parameter.
    FakePreset(int id, int hpRecovery, int perfectBonus) : id(id), hpRecovery(hpRecovery), perfectBonus(perfectBonus) {}
    std::int32_t Id() const override { return id; }
    std::int32_t HpRecovery() const override { return hpRecovery; }
    std::int32_t PerfectBonus() const override { return perfectBonus; }
    ScoreRank AssumedScoreRank() const override { return ScoreRank::A; }
    int id, hpRecovery, perfectBonus;
};

// The four paths are built from the name when the object is constructed, so a stage named One gets
// Art/One and Preview/One. Changing name afterwards leaves them as they were. The name field must
// stay declared above them, since members are initialised in declaration order.
struct FakeStage final : IMstMusicStage {
    FakeStage(int id, std::string name, int requiredUserRank)
        : id(id), name(std::move(name)), requiredUserRank(requiredUserRank) {}
    std::int32_t Id() const override { return id; }
    const std::string& Name() const override { return name; }
    const std::string& ArtworkPath() const override { return artwork; }
    const std::string& ArtworkThumbnailPath() const override { return thumbnail; }
    const std::string& PreviewAudioAssetPath() const override { return preview; }
    const std::string& BackgroundAssetPath() const override { return background; }
    std::int32_t RequiredUserRank() const override { return requiredUserRank; }
    int id;
    std::string name;
    int requiredUserRank;
    std::string artwork = "Art/" + name;
    std::string thumbnail = "Thumb/" + name;
    std::string preview = "Preview/" + name;
    std::string background = "Background/" + name;
};

// The constructor takes what usually differs between variants; the rest starts at level 3 without
// fever. To test fever, a test sets feverExist and the three beat numbers on the object before
// adding it to FakeMaster, which holds it as const.
struct FakeStageVariant final : IMstMusicStageVariant {
    FakeStageVariant(int id, int stageId, GameDifficulty difficulty, std::string scorePath = "chart")
        : id(id), stageId(stageId), difficulty(difficulty), scorePath(std::move(scorePath)) {}
    std::int32_t Id() const override { return id; }
    std::int32_t MstMusicStageId() const override { return stageId; }
    GameDifficulty Difficulty() const override { return difficulty; }
    std::int32_t DifficultyLevel() const override { return level; }
    const std::string& AudioAssetPath() const override { return audio; }
    const std::string& ScoreAssetPath() const override { return scorePath; }
    bool IsFeverExist() const override { return feverExist; }
    std::int32_t FeverChanceBeginBeatNumber() const override { return chanceBegin; }
    std::int32_t FeverChanceEndBeatNumber() const override { return chanceEnd; }
    std::int32_t FeverBeginBeatNumber() const override { return feverBegin; }
    int id, stageId;
    GameDifficulty difficulty;
    std::string scorePath;
    int level = 3;
    std::string audio = "Audio";
    bool feverExist = false;
    int chanceBegin = 0, chanceEnd = 0, feverBegin = 0;
};

// Builds the real MstCharacterVariant rather than a fake. Name and paths come from the id, so id 2
// yields Variant 2 and Icons/2. The preset id is not checked here: whether it leads to a preset
// depends on what FakeMaster::presets holds.
inline std::shared_ptr<MstCharacterVariant> MakeCharacterVariant(int id, int characterId, int requiredExp,
                                                                 int presetId = 1) {
    MstCharacterVariant::Fields f;
    f.id = id;
    f.mstCharacterId = characterId;
    f.name = "Variant " + std::to_string(id);
    f.imagePath = "Characters/" + std::to_string(id);
    f.iconPath = "Icons/" + std::to_string(id);
    f.activationRequiredExp = requiredExp;
    f.playingPresetId = presetId;
    return std::make_shared<MstCharacterVariant>(std::move(f));
}

// The getters return references to the lists themselves, so a push_back is visible at the next
// call but may invalidate iterators taken earlier. Entries keep the order in which tests add them,
// which matters wherever a use case takes the first one.
struct FakeMaster final : IMasterRepository {
    const std::vector<std::shared_ptr<const IMstCharacter>>& Characters() const override { return characters; }
    const std::vector<std::shared_ptr<const IMstCharacterVariant>>& CharacterVariants() const override {
        return characterVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterMessage>>& CharacterMessages() const override {
        return messages;
    }
    const std::vector<std::shared_ptr<const IMstPlayingPreset>>& PlayingPresets() const override { return presets; }
    const std::vector<std::shared_ptr<const IMstMusicStage>>& MusicStages() const override { return stages; }
    const std::vector<std::shared_ptr<const IMstMusicStageVariant>>& MusicStageVariants() const override {
        return stageVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterStageMessage>>& CharacterStageMessages() const override {
        return stageMessages;
    }

    std::vector<std::shared_ptr<const IMstCharacter>> characters;
    std::vector<std::shared_ptr<const IMstCharacterVariant>> characterVariants;
    std::vector<std::shared_ptr<const IMstCharacterMessage>> messages;
    std::vector<std::shared_ptr<const IMstPlayingPreset>> presets;
    std::vector<std::shared_ptr<const IMstMusicStage>> stages;
    std::vector<std::shared_ptr<const IMstMusicStageVariant>> stageVariants;
    std::vector<std::shared_ptr<const IMstCharacterStageMessage>> stageMessages;
};

// Judges by distance from the exact time: within 0.02 s Perfect, 0.05 Great, 0.08 Good,
// 0.1 Bad; earlier nothing, later Miss.
struct FakeScorer final : INoteScorer {
    // For a note at 1.0, a tap at 1.07 is 0.07 off and so Good, and a tap at 0.85 is too early and
    // gives None. The two outer checks come first, so whatever reaches the last return lies
    // between 0.08 and 0.1 s and is Bad.
    static NoteResult Judge(float noteTime, float time) {
        const float d = time - noteTime;
        if (d < -0.1f) return NoteResult::None;
        if (d > 0.1f) return NoteResult::Miss;
        const float a = std::fabs(d);
        if (a <= 0.02f) return NoteResult::Perfect;
        if (a <= 0.05f) return NoteResult::Great;
        if (a <= 0.08f) return NoteResult::Good;
        return NoteResult::Bad;
    }
    NoteResult ScoreTap(const INote& n, float t) const override { return Judge(n.ExactTime(), t); }
    NoteResult ScoreFlick(const INote& n, float t) const override { return Judge(n.ExactTime(), t); }
    NoteResult ScoreLongStart(const INote& n, float t) const override { return Judge(n.ExactTime(), t); }
    // A point inside a long note has no late limit: nothing before its exact time, Perfect from
    // then on, however late.
    NoteResult ScoreLongWP(const INote& n, float t) const override {
        return t < n.ExactTime() ? NoteResult::None : NoteResult::Perfect;
    }
    NoteResult ScoreLongEnd(const INote& n, float t) const override {
        const auto r = Judge(n.ExactTime(), t);
        // Letting go well before the end gives None from Judge, which is turned into a Miss here.
        // For an end at 3.0, a release at 2.5 is therefore a Miss and not a release that is
        // ignored.
        return r == NoteResult::None ? NoteResult::Miss : r;
    }
};

// One tap note of a test chart.
struct TapSpec {
    // The field order lets tests write {0, 1.0f, 16} for lane, time and line; the fields left out
    // keep their defaults.
    int lane = 0;
    float time = 0.0f;
    int line = 0;
    NoteAttributes attributes = NoteAttributes::None;
};

// A chart of single taps (each its own group) over the given number of lanes, with a Bad
// window of 0.1 s to match FakeScorer.
inline std::shared_ptr<SimpleScore> MakeChart(const std::vector<TapSpec>& taps, int laneCount = 6, float bpm = 120.0f) {
    PlayerScoreWindow window;
    window.BadTime = 0.1f;
    // The notes and groups are owned by these two vectors, while the lanes, groups and lookUp
    // refer to notes by raw pointer. Moving a unique_ptr leaves the note at its address, so those
    // pointers stay valid once ownership passes to SimpleScore.
    std::vector<std::unique_ptr<BasicNote>> notes;
    std::vector<std::unique_ptr<NoteGroup>> groups;
    // Lane numbers index this vector without a range check, so a tap's lane must lie from 0 to
    // laneCount - 1.
    std::vector<std::vector<INote*>> perLane(static_cast<std::size_t>(laneCount));
    IScore::LookUp lookUp;
    // Nothing sorts the notes: a lane keeps the order of taps, so the caller lists the taps of one
    // lane by rising time.
    for (const auto& tap : taps) {
        auto note = std::make_unique<BasicNote>(tap.time, window);
        note->SetLaneIndex(tap.lane);
        note->SetLineNum(tap.line);
        note->SetAttributes(tap.attributes);
        auto group = std::make_unique<NoteGroup>(std::vector<INote*>{note.get()});
        // The lookup entry and the lane pointer must be taken before the moves below, after which
        // note and group are null.
        lookUp[note.get()] = group.get();
        perLane[static_cast<std::size_t>(tap.lane)].push_back(note.get());
        notes.push_back(std::move(note));
        groups.push_back(std::move(group));
    }
    std::vector<std::unique_ptr<SimpleLane>> lanes;
    // Lanes without taps are built too, so pressing an empty lane is a valid case in tests.
    for (auto& laneNotes : perLane) {
        auto lane = std::make_unique<SimpleLane>();
        lane->SetTapKeyTriggers(std::move(laneNotes));
        // Reset follows the setting of the triggers, so it works on the filled lane.
        lane->Reset();
        lanes.push_back(std::move(lane));
    }
    return std::make_shared<SimpleScore>(bpm, std::move(lanes), std::move(groups), std::move(notes), std::move(lookUp));
}

// Hands out prepared charts by asset path; Create of an unknown path fails like a missing file.
struct FakeScoreRepository final : IScoreRepository {
    std::shared_ptr<IScore> Create(std::string_view assetPath) override {
        // Counted before the search, so a Create that throws is included.
        ++creates;
        for (auto& [path, factory] : charts) {
            if (path == assetPath) {
                // The factory runs on each Create, so loading the same path again can give a fresh
                // chart. If several entries share a path, the first one wins. On an unknown path
                // current is not touched and keeps the previous chart.
                current = factory();
                return current;
            }
        }
        throw std::runtime_error("not found : Scores/" + std::string(assetPath));
    }
    std::shared_ptr<IScore> GetCurrentScore() const override { return current; }

    std::vector<std::pair<std::string, std::function<std::shared_ptr<IScore>()>>> charts;
    // Tests that need no loading step set this directly and skip Create.
    std::shared_ptr<IScore> current;
    int creates = 0;
};

using FakePreference = FakePreferenceRepository;

// Keeps the current play like the data layer's repository, with the preset from FakeMaster.
struct FakePlaySessionRepository final : IPlaySessionRepository {
    explicit FakePlaySessionRepository(std::shared_ptr<FakeMaster> master) : master(std::move(master)) {}
    std::shared_ptr<IPlaySession> Current() const override { return current; }
    std::shared_ptr<const IPlaySessionResult> CurrentResult() const override { return result; }
    // A reference to the live list: Create empties it and PutResult replaces it, so a caller that
    // needs the old entries later must copy them.
    const std::vector<PlaySessionResultUnlockedMusicStage>& UnlockedMusicStages() const override { return stages; }
    const std::vector<PlaySessionResultUnlockedCharacterVariant>& UnlockedCharacterVariants() const override {
        return variants;
    }
    bool UnitComplete() const override { return unitComplete; }
    std::shared_ptr<IPlaySession> Create(std::int32_t stageVariantId, std::int32_t characterVariantId,
                                         const FeverTimeInfo& fever, const RatingBaseScore& base) override {
        // The variant leads to the preset, as when variant 7 names preset 3. The variant must
        // already be in the shared FakeMaster, because its preset id is read straight away.
        const auto variant = FirstWithId(master->characterVariants, characterVariantId);
        // The 100 is the starting life, which is why a test calls DecreaseHitPoint(90) to get down
        // to 10.
        current = std::make_shared<PlaySession>(stageVariantId, characterVariantId, base,
                                                FirstWithId(master->presets, variant->PlayingPresetId()), 100, fever);
        // A new play drops the result, the unlocks and the completion flag of the one before, so
        // they cannot be taken for its own.
        result.reset();
        stages.clear();
        variants.clear();
        unitComplete = false;
        return current;
    }
    // Replaces the four result fields together and leaves current alone, so the finished play can
    // still be read beside its result until the next Create.
    void PutResult(std::shared_ptr<const IPlaySessionResult> r, std::vector<PlaySessionResultUnlockedMusicStage> s,
                   std::vector<PlaySessionResultUnlockedCharacterVariant> v, bool complete) override {
        result = std::move(r);
        stages = std::move(s);
        variants = std::move(v);
        unitComplete = complete;
    }

    std::shared_ptr<FakeMaster> master;
    std::shared_ptr<IPlaySession> current;
    std::shared_ptr<const IPlaySessionResult> result;
    std::vector<PlaySessionResultUnlockedMusicStage> stages;
    std::vector<PlaySessionResultUnlockedCharacterVariant> variants;
    bool unitComplete = false;
};

}  // namespace Velmora::Testing
