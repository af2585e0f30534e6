/*
 * Turns play sessions, play results, unlock lists and input results into JSON for the simulator's
 * answers. SessionJson and ResultJson each build a new object, while AddUnlocks and AddInputResult
 * write members into an answer the caller has already started. The ordered JSON type keeps members
 * in insertion order, so the order in which they are listed here is the order in which they are
 * printed.
 */
#include "SessionJson.h"

#include <algorithm>

namespace VelmoraSim {

using nlohmann::ordered_json;

namespace {

// Shared by SessionJson and ResultJson, so the thresholds have the same shape in a running play
// and in its result.
ordered_json RatingJson(const Velmora::RatingBaseScore& base) {
    return ordered_json{{"CRankScore", base.CRankScore},   {"BRankScore", base.BRankScore},
                        {"ARankScore", base.ARankScore},   {"SRankScore", base.SRankScore},
                        {"SSRankScore", base.SSRankScore}, {"MaxScore", base.MaxScore}};
}

ordered_json FeverJson(const Velmora::FeverTimeInfo& fever) {
    return ordered_json{{"IsFeverExist", fever.IsFeverExist},
                        {"FeverChanceBeginTime", fever.FeverChanceBeginTime},
                        {"FeverChanceEndTime", fever.FeverChanceEndTime},
                        {"FeverBeginTime", fever.FeverBeginTime},
                        {"NotesCount", fever.NotesCount},
                        {"FeverRequiredCount", fever.FeverRequiredCount},
                        {"FeverLineNumber", fever.FeverLineNumber}};
}

}  // namespace

ordered_json SessionJson(const Velmora::IPlaySession& s) {
    // PlayingPreset is the one member that can be absent: a null preset becomes JSON null, so the
    // key is still there. Both arms of that conditional are wrapped in ordered_json because they
    // need a common type.
    return ordered_json{
        {"MstMusicStageVariantId", s.MstMusicStageVariantId()},
        {"MstCharacterVariantId", s.MstCharacterVariantId()},
        {"MaxHitPoint", s.MaxHitPoint()},
        {"FeverRequiredCombo", s.FeverRequiredCombo()},
        {"HitPoint", s.HitPoint()},
        {"Score", s.Score()},
        {"ComboCount", s.ComboCount()},
        {"MaxComboCount", s.MaxComboCount()},
        {"FeverCombo", s.FeverCombo()},
        {"FeverTimeInfo", FeverJson(s.FeverTimeInfo())},
        {"PlayingPreset", s.PlayingPreset() ? ordered_json(s.PlayingPreset()->Id()) : ordered_json(nullptr)},
        {"RatingBaseScore", RatingJson(s.RatingBaseScore())},
        {"IsFeverChance", s.IsFeverChance()},
        {"IsFeverTriggerd", s.IsFeverTriggerd()},
        {"IsFever", s.IsFever()},
        {"IsGameOver", s.IsGameOver()},
    };
}

ordered_json ResultJson(const Velmora::IPlaySessionResult& r) {
    return ordered_json{
        {"MstMusicStageVariantId", r.MstMusicStageVariantId()},
        {"Score", r.Score()},
        {"PerfectCount", r.PerfectCount()},
        {"GreatCount", r.GreatCount()},
        {"GoodCount", r.GoodCount()},
        {"BadCount", r.BadCount()},
        {"MissCount", r.MissCount()},
        {"MaxComboCount", r.MaxComboCount()},
        {"IsFullCombo", r.IsFullCombo()},
        {"IsAllFantastic", r.IsAllFantastic()},
        {"ScoreRank", static_cast<int>(r.ScoreRank())},
        {"RatingBaseScore", RatingJson(r.RatingBaseScore())},
        {"PreviousRank", r.PreviousRank()},
        {"UpdateComboCount", r.UpdateComboCount()},
        {"UpdateScoreCount", r.UpdateScoreCount()},
        {"CharacterPreviousExp", r.CharacterPreviousExp()},
        {"UserPreviousExp", r.UserPreviousExp()},
    };
}

void AddUnlocks(ordered_json& answer, const Velmora::IPlaySessionRepository& sessions) {
    // Created explicitly as an array: a default JSON value is null, so a play that unlocks nothing
    // would otherwise print null instead of [].
    ordered_json stages = ordered_json::array();
    for (const auto& unlocked : sessions.UnlockedMusicStages()) {
        stages.push_back(unlocked.MstMusicStageId());
    }
    ordered_json variants = ordered_json::array();
    for (const auto& unlocked : sessions.UnlockedCharacterVariants()) {
        variants.push_back(unlocked.MstCharacterVariantId());
    }
    answer["unlockedMusicStages"] = std::move(stages);
    answer["unlockedCharacterVariants"] = std::move(variants);
    answer["unitComplete"] = sessions.UnitComplete();
}

void AddInputResult(ordered_json& answer, const Velmora::InputResult& input, const Velmora::IScore* chart) {
    answer["result"] = static_cast<int>(input.Result);
    // Stays null when the input hit no group, when there is no chart, or when the group is not in
    // the chart's list.
    ordered_json hit = nullptr;
    if (input.Hit != nullptr && chart != nullptr) {
        const auto& groups = chart->LongNotes();
        // The position in the list identifies the group in the output, so a hit on the third entry
        // is reported as 2.
        const auto found = std::find(groups.begin(), groups.end(), input.Hit);
        if (found != groups.end()) {
            hit = static_cast<int>(found - groups.begin());
        }
    }
    // Written even when null, so an answer carries "hit" whether or not a group was found.
    answer["hit"] = std::move(hit);
    answer["scoredNoteType"] = input.ScoredNoteType;
    answer["releaseLaneIndex"] = input.ReleaseLaneIndex;
    answer["noteDirection"] = static_cast<int>(input.NoteDirection);
}

}  // namespace VelmoraSim
