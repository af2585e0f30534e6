/*
 * Simulates whole careers and turns the moments at which things unlock into findings. For each
 * accuracy, CheckCareers starts a game on a scratch save, has CareerPlayer play it to its end, and
 * hands the resulting Career to both pacing checks and to Summary. CareerPlayer repeats one cycle:
 * choose a character, choose a stage variant, play, note the unlocks. Its running counters stamp
 * each unlock, so they have to be up to date before Note is called. The checks read only the
 * Career and the content, so the game may be gone by then.
 */
#include "CareerRules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "PlayAutoplayer.h"
#include "ScratchFolder.h"
#include "SessionGame.h"

namespace Content::Check {
namespace {

// Given up after this many game overs on one difficulty.
constexpr int kGiveUpAfter = 2;

// The counters as they stood when something was first noted, right after the clear that unlocked
// it. For what is owned before the first play clear and play are 0, while a variant still records
// the experience its character has at that point.
struct Unlock {
    int clear = 0;  // 0: owned from the start
    int play = 0;
    int stars = 0;  // for stages; the character's experience for variants
};

// Running counters plus the unlocks stamped with them. A game over counts as a play but not as a
// clear, so 10 plays with 3 game overs leave 7 clears.
struct Career {
    float accuracy = 0.0f;
    int plays = 0;
    int clears = 0;
    int stars = 0;
    std::map<std::int32_t, Unlock> stages;    // by master stage id
    std::map<std::int32_t, Unlock> variants;  // by master character variant id
    std::map<std::int32_t, int> experience;   // by master character id, at the end

    // Names the player in findings: an accuracy of 0.040 reads "a player at ±40 ms".
    std::string Player() const {
        return accuracy <= 0.0f ? std::string("a perfect player")
                                : fmt::format("a player at ±{:.0f} ms", accuracy * 1000.0f);
    }
};

// Plays one career on a game it only refers to, so the game must outlive it. Use one object per
// Run: nothing here is reset between runs.
class CareerPlayer {
public:
    CareerPlayer(VelmoraSim::SessionGame& game, float accuracy) : game(game) { career.accuracy = accuracy; }

    Career Run();

private:
    bool Done() const;
    void ChooseCharacter();
    std::int32_t ChooseStageVariant();
    void Note(const std::vector<std::int32_t>& stages, const std::vector<std::int32_t>& variants);

    VelmoraSim::SessionGame& game;
    Career career;
    // Stage variant ids finished at least once; ChooseStageVariant offers them again only as
    // replays.
    std::set<std::int32_t> cleared;
    // By stage variant id, over the whole career: a later clear does not reset the count.
    std::map<std::int32_t, int> gameOvers;
};

bool CareerPlayer::Done() const {
    // Comparing sizes is enough because both maps are keyed by id, so noting an id twice does not
    // raise the count.
    return career.stages.size() == game.Master().MusicStages().size() &&
           career.variants.size() == game.Master().CharacterVariants().size();
}

// The character with locked variants left and the least experience (the first in master order
// on a tie), in its newest owned variant; once all are unlocked, the first character.
void CareerPlayer::ChooseCharacter() {
    auto& select = game.CharacterSelect();
    std::int32_t chosen = 0;
    int least = 0;
    bool locked = false;
    for (const auto& character : select.GetCharacterSelectItems()) {
        const auto variants = select.GetCharacterVariantSelectItems(character.MstCharacterId);
        const bool hasLocked =
            std::any_of(variants.begin(), variants.end(), [](const auto& v) { return !v.IsUnlocked; });
        // The first character is taken whatever its state, and the first one with locked variants
        // then replaces it whatever its experience; from there on only less experience wins. With
        // A (all unlocked, 50), B (locked, 80) and C (locked, 60), the choice moves from A to B to
        // C.
        if (chosen == 0 || (hasLocked && (!locked || character.Exp < least))) {
            chosen = character.MstCharacterId;
            least = character.Exp;
            locked = locked || hasLocked;
        }
    }
    const Velmora::CharacterVariantSelectItem* newest = nullptr;
    const auto variants = select.GetCharacterVariantSelectItems(chosen);
    for (const auto& variant : variants) {
        // On equal required experience the later variant in the list wins. If the character owns
        // no variant, the current selection stays as it is.
        if (variant.IsUnlocked &&
            (newest == nullptr || variant.ActivationRequiredExp >= newest->ActivationRequiredExp)) {
            newest = &variant;
        }
    }
    if (newest != nullptr) {
        select.ChangeCharacter(newest->MstCharacterVariantId);
    }
}

std::int32_t CareerPlayer::ChooseStageVariant() {
    // The position in the master list stands for the age of a stage: the later the entry, the
    // newer the stage.
    std::map<std::int32_t, std::size_t> stageOrder;
    const auto& stages = game.Master().MusicStages();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        stageOrder.emplace(stages[i]->Id(), i);
    }
    auto newer = [&](const auto& a, const auto& b) {
        const auto sa = stageOrder[a->MstMusicStageId()];
        const auto sb = stageOrder[b->MstMusicStageId()];
        if (sa != sb) {
            return sa > sb;
        }
        return static_cast<int>(a->Difficulty()) < static_cast<int>(b->Difficulty());
    };
    auto owned = game.Stages().GetStageVariants();
    // Newest stage first and its easiest difficulty first, so the first variant that passes the
    // test below is the one to play.
    std::sort(owned.begin(), owned.end(), newer);
    for (const auto& variant : owned) {
        const auto id = variant->MstMusicStageVariantId();
        if (cleared.count(id) == 0 && gameOvers[id] < kGiveUpAfter) {
            return id;
        }
    }
    // Everything owned is cleared or given up, so something is replayed. The strict comparison
    // keeps the earlier entry on equal ranks, which is the newer stage or its easier difficulty. A
    // variant with two game overs stays excluded even if it was cleared in between.
    std::shared_ptr<Velmora::IMusicStageVariant> lowest;
    for (const auto& variant : owned) {
        if (gameOvers[variant->MstMusicStageVariantId()] < kGiveUpAfter &&
            (!lowest || variant->BestRank() < lowest->BestRank())) {
            lowest = variant;
        }
    }
    // 0 means that nothing is left to play; Run ends the career on it.
    return lowest ? lowest->MstMusicStageVariantId() : 0;
}

// Stamps newly unlocked ids with the current counters. An id that is already present keeps its
// first stamp, because emplace does not overwrite.
void CareerPlayer::Note(const std::vector<std::int32_t>& stages, const std::vector<std::int32_t>& variants) {
    for (const auto id : stages) {
        career.stages.emplace(id, Unlock{career.clears, career.plays, career.stars});
    }
    // Run calls this after the reward, so a variant's stamp holds the character's experience after
    // the play that unlocked it, which can be above what the variant requires.
    std::map<std::int32_t, int> experience;
    for (const auto& character : game.CharacterSelect().GetCharacterSelectItems()) {
        experience[character.MstCharacterId] = character.Exp;
    }
    for (const auto id : variants) {
        const auto variant = Velmora::FirstWithId(game.Master().CharacterVariants(), id);
        career.variants.emplace(
            id, Unlock{career.clears, career.plays, variant ? experience[variant->MstCharacterId()] : 0});
    }
    // Replaced as a whole on each call. A game over skips Note, so at the end this is the
    // experience as of the last clear.
    career.experience = std::move(experience);
}

// Seeds the record with what the fresh save already owns, then plays until all is unlocked, the
// play limit is reached or no variant is left to try.
Career CareerPlayer::Run() {
    std::vector<std::int32_t> stages;
    for (const auto& stage : game.Stages().GetStages()) {
        stages.push_back(stage->MstMusicStageId());
    }
    std::vector<std::int32_t> variants;
    for (const auto& character : game.CharacterSelect().GetCharacterSelectItems()) {
        for (const auto& variant : game.CharacterSelect().GetCharacterVariantSelectItems(character.MstCharacterId)) {
            if (variant.IsUnlocked) {
                variants.push_back(variant.MstCharacterVariantId);
            }
        }
    }
    // Plays and clears are still 0 here, which is what marks these entries as owned from the
    // start.
    Note(stages, variants);
    while (!Done() && career.plays < kCareerPlays) {
        ChooseCharacter();
        const auto variant = ChooseStageVariant();
        if (variant == 0) {
            break;
        }
        game.PlaySessions().Create(variant);
        game.NewMusicScore();
        // Raised before the play, so the autoplayer receives 1 for the first play and another
        // number for each one after it, even when the same variant is tried again.
        ++career.plays;
        const auto outcome =
            VelmoraSim::PlayWithAutoplayer(game, career.accuracy, static_cast<std::uint32_t>(career.plays));
        // Skips the reward and the stamping; the play still counts towards the limit and towards
        // giving this variant up.
        if (outcome.gameOver) {
            ++gameOvers[variant];
            game.Events().Take();
            continue;
        }
        game.PlaySessions().FinishAndReward();
        ++career.clears;
        cleared.insert(variant);
        // Clears and stars must be updated before Note below, or the new unlocks would carry the
        // figures of the clear before.
        career.stars = game.UserExp().CurrentUserExp();
        const auto& sessions = game.PlaySessionRepository();
        stages.clear();
        for (const auto& unlocked : sessions.UnlockedMusicStages()) {
            stages.push_back(unlocked.MstMusicStageId());
        }
        variants.clear();
        for (const auto& unlocked : sessions.UnlockedCharacterVariants()) {
            variants.push_back(unlocked.MstCharacterVariantId());
        }
        if (sessions.UnitComplete()) {
            game.PlayResults().UpdateUserInfo();  // as the result screen does
        }
        game.Events().Take();
        Note(stages, variants);
    }
    return career;
}

// Builds the report entry of one career. Both lists come out in ascending id order, since they are
// read from maps. For variants the stars field holds experience, hence the different key.
nlohmann::ordered_json Summary(const Career& career) {
    auto stages = nlohmann::ordered_json::array();
    for (const auto& [id, unlock] : career.stages) {
        stages.push_back({{"stage", id}, {"clear", unlock.clear}, {"play", unlock.play}, {"stars", unlock.stars}});
    }
    auto variants = nlohmann::ordered_json::array();
    for (const auto& [id, unlock] : career.variants) {
        variants.push_back({{"variant", id}, {"play", unlock.play}, {"experience", unlock.stars}});
    }
    return {{"report", "career"},
            {"accuracyMs", career.accuracy * 1000.0f},
            {"plays", career.plays},
            {"clears", career.clears},
            {"stars", career.stars},
            {"stages", std::move(stages)},
            {"variants", std::move(variants)}};
}

void CheckStagePacing(const Content& content, const Career& career, bool newPlayer, Findings& findings) {
    const auto file = content.FileOf(kStagesPath);
    const auto& stages = content.stages->MusicStages;
    // The clears each stage waited since the stage unlocked before it.
    std::vector<int> clears;
    for (const auto& [id, unlock] : career.stages) {
        clears.push_back(unlock.clear);
    }
    std::sort(clears.begin(), clears.end());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& stage = *stages[i];
        const auto place = fmt::format("MusicStages[{}] (id {}).requiredUserRank", i, stage.id);
        const auto found = career.stages.find(stage.id);
        if (found == career.stages.end()) {
            findings.Add(file, place,
                         fmt::format("{} never unlocks this stage: {} plays reach {} stars of the {} it needs",
                                     career.Player(), career.plays, career.stars, stage.requiredUserRank));
            continue;
        }
        // Finds the latest clear strictly before this stage's own, so stages unlocked together all
        // get the same wait. With clears 0, 0, 2, 5, 5 both stages at 5 waited 5 - 2 = 3, and
        // those at 0 waited 0.
        const auto before = std::lower_bound(clears.begin(), clears.end(), found->second.clear);
        const int previous = before == clears.begin() ? 0 : *std::prev(before);
        const int waited = found->second.clear - previous;
        if (waited > kMostClearsPerStage) {
            findings.Add(
                file, place,
                fmt::format("{} waits {} clears for this stage after the one before (at clear {}, with {} "
                            "stars); at most {} expected",
                            career.Player(), waited, found->second.clear, found->second.stars, kMostClearsPerStage));
        }
    }
    // The mean is judged for the new player alone, and only when every stage was unlocked: a
    // missing stage has its own finding above and would distort the average.
    if (!newPlayer || career.stages.size() != stages.size()) {
        return;
    }
    const int first = clears.front();
    const int last = clears.back();
    // Stages from the earliest clear are the starting point and not counted as met. With clears 0,
    // 0, 2, 5, 7 the mean is (7 - 0) / 3, about 2.3, which is inside the band. If all stages share
    // one clear, the divisor would be 0, hence the early return.
    const auto unlocked = std::count_if(career.stages.begin(), career.stages.end(),
                                        [&](const auto& entry) { return entry.second.clear > first; });
    if (unlocked == 0) {
        return;
    }
    const double mean = static_cast<double>(last - first) / static_cast<double>(unlocked);
    if (mean < kFewestMeanClearsPerStage || mean > kMostMeanClearsPerStage) {
        findings.Add(file, "MusicStages",
                     fmt::format("{} meets a new stage every {:.1f} clears on average: too {}; about 2 to 3 "
                                 "expected",
                                 career.Player(), mean, mean < kFewestMeanClearsPerStage ? "fast" : "slow"));
    }
}

// Measured in plays, not clears, so game overs use up the allowance too. A variant first owned at
// play 30 passes, one at play 31 is reported.
void CheckVariantPacing(const Content& content, const Career& career, Findings& findings) {
    const auto file = content.FileOf(kCharactersPath);
    const auto& variants = content.characters->CharacterVariants;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const auto& variant = variants[i];
        const auto place = fmt::format("CharacterVariants[{}] (id {}).activationRequiredExp", i, variant.id);
        const auto found = career.variants.find(variant.id);
        if (found == career.variants.end()) {
            const auto experience = career.experience.find(variant.mstCharacterId);
            findings.Add(file, place,
                         fmt::format("{} never unlocks this variant in {} plays: the character reaches {} "
                                     "experience of the {} it needs",
                                     career.Player(), career.plays,
                                     experience == career.experience.end() ? 0 : experience->second,
                                     variant.activationRequiredExp));
        } else if (found->second.play > kMostPlaysForVariants) {
            findings.Add(file, place,
                         fmt::format("{} unlocks this variant only at play {}; every variant within {} expected",
                                     career.Player(), found->second.play, kMostPlaysForVariants));
        }
    }
}

}  // namespace

void CheckCareers(const Content& content, Findings& findings) {
    if (!content.characters || !content.stages) {
        return;
    }
    const std::size_t count = std::size(kCareerAccuracies);
    for (std::size_t i = 0; i < count; ++i) {
        Career career;
        try {
            // Declared before the game so that it is destroyed after it. A new folder per career
            // keeps one player's progress out of the next one's save.
            const ScratchFolder scratch;
            VelmoraSim::SessionGame game(scratch.path, content.resources.Root());
            game.CreateSession();
            career = CareerPlayer(game, kCareerAccuracies[i]).Run();
        } catch (const std::exception& error) {
            // The first career that throws ends the whole check: one finding is added and the
            // remaining accuracies are not played.
            findings.Add(content.FileOf(kStagesPath), "career",
                         fmt::format("a simulated career does not run: {}", error.what()));
            return;
        }
        // The last accuracy in the list is the new player, so the order of kCareerAccuracies
        // matters.
        CheckStagePacing(content, career, i + 1 == count, findings);
        CheckVariantPacing(content, career, findings);
        findings.AddSummary(Summary(career));
    }
}

}  // namespace Content::Check
