/*
 * Runs one play: input goes to the score runner, and each tick turns the runner's judgements into
 * combo, life, fever and score on the current play session. Init must bind a chart before the
 * first tick. Within a tick the order is fixed: the runner judges, the fever flags are brought up
 * to the current time, and then the judgements are applied one by one in the runner's order.
 * Session changes come before the matching output calls, so an output that reads the session sees
 * the new state.
 */
#include "Velmora.Domain/UseCases/MusicScore/MusicScoreUseCase.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/Rules/ComboFormula.h"
#include "Velmora.Domain/Rules/ScoreFormula.h"

namespace Velmora {

MusicScoreUseCase::MusicScoreUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                                     std::shared_ptr<IScoreRepository> scoreRepository,
                                     std::shared_ptr<IPlaySessionRepository> playSessionRepository,
                                     std::shared_ptr<const IPreferenceRepository> preference,
                                     std::shared_ptr<const INoteScorer> noteScorer, Outputs outputs)
    : masterRepository(std::move(masterRepository)),
      scoreRepository(std::move(scoreRepository)),
      playSessionRepository(std::move(playSessionRepository)),
      preference(std::move(preference)),
      noteScorer(std::move(noteScorer)),
      outputs(std::move(outputs)) {}

void MusicScoreUseCase::Init() {
    auto score = scoreRepository->GetCurrentScore();
    if (!score) {
        throw std::runtime_error("no chart is loaded for the play");
    }
    // The scorer is passed without a move because the use case keeps its own reference, which a
    // later Init needs again.
    scoreRunner.InitScore(std::move(score), noteScorer);
}

// For short reads within one call. Judge holds a shared_ptr instead, because handlers run during a
// tick and could replace the current session.
IPlaySession& MusicScoreUseCase::Session() const {
    auto session = playSessionRepository->Current();
    if (!session) {
        throw std::logic_error("no current play session");
    }
    return *session;  // the repository keeps it alive until the next play is created
}

std::shared_ptr<const IMstCharacterVariant> MusicScoreUseCase::GetCharacterInfomation() const {
    const auto id = Session().MstCharacterVariantId();
    auto variant = FirstWithId(masterRepository->CharacterVariants(), id);
    if (!variant) {
        throw std::runtime_error("character variant not found : " + std::to_string(id));
    }
    return variant;
}

// Follows two links: the session's variant id leads to the variant, whose stage id leads to the
// stage. For example, id 12 finds variant 12, and if that names stage 3, stage 3 is returned with
// it. Both pointers are set on return; a broken link throws.
MusicInfomation MusicScoreUseCase::GetMusicInfomation() const {
    const auto id = Session().MstMusicStageVariantId();
    MusicInfomation info;
    info.Variant = FirstWithId(masterRepository->MusicStageVariants(), id);
    if (!info.Variant) {
        throw std::runtime_error("music stage variant not found : " + std::to_string(id));
    }
    info.Music = FirstWithId(masterRepository->MusicStages(), info.Variant->MstMusicStageId());
    if (!info.Music) {
        throw std::runtime_error("music stage not found : " + std::to_string(info.Variant->MstMusicStageId()));
    }
    return info;
}

float MusicScoreUseCase::ScoreSpeed() const {
    return preference->NotesSpeedLevel();
}

float MusicScoreUseCase::TapSeVolume() const {
    return preference->TapSE_Volume();
}

std::shared_ptr<IScore> MusicScoreUseCase::GetScore() const {
    return scoreRepository->GetCurrentScore();
}

// The input methods from here to ReleasePressLane only forward to the runner. None of them changes
// combo, life or score; that happens in Apply, during a tick.
InputResult MusicScoreUseCase::FlickUpLane(int index, float time) {
    return scoreRunner.FlickLane(index, time, NoteDirection::Up);
}

InputResult MusicScoreUseCase::FlickLeftLane(int index, float time) {
    return scoreRunner.FlickLane(index, time, NoteDirection::Left);
}

InputResult MusicScoreUseCase::FlickRightLane(int index, float time) {
    return scoreRunner.FlickLane(index, time, NoteDirection::Right);
}

void MusicScoreUseCase::SwitchLane(int from, int to, float time) {
    scoreRunner.ChangePressLane(from, to, time);
}

InputResult MusicScoreUseCase::StartPressLane(int index, float time) {
    return scoreRunner.StartPressLane(index, time);
}

void MusicScoreUseCase::RegisterPressLane(int index, float time) {
    scoreRunner.RegisterPress(index, time);
}

NoteResult MusicScoreUseCase::StopPressLane(int index, float time) {
    return scoreRunner.StopPressLane(index, time);
}

void MusicScoreUseCase::ReleasePressLane(int index, float time) {
    scoreRunner.ReleasePressLane(index, time);
}

// Returns null when no play exists, unlike IsGameOver, which throws in that case.
std::shared_ptr<IPlaySession> MusicScoreUseCase::GetCurrentSession() const {
    return playSessionRepository->Current();
}

bool MusicScoreUseCase::IsGameOver() const {
    return Session().IsGameOver();
}

void MusicScoreUseCase::Tick(float currentTime, std::vector<TickResult>& results) {
    results.clear();
    // Each note is judged once in a play: with room for them all the list never grows again.
    if (results.capacity() < scoreRunner.NoteCount()) {
        results.reserve(scoreRunner.NoteCount());
    }
    Judge(currentTime, results);
}

// Starts from an empty list with no reserved room, so it may allocate on each call.
std::vector<TickResult> MusicScoreUseCase::Tick(float currentTime) {
    std::vector<TickResult> results;
    Judge(currentTime, results);
    return results;
}

// Appends to results without clearing them; both Tick overloads hand in an empty list.
void MusicScoreUseCase::Judge(float currentTime, std::vector<TickResult>& results) {
    // Held for the whole tick: a game-over handler may start another play.
    const auto session = playSessionRepository->Current();
    if (!session) {
        throw std::logic_error("no current play session");
    }
    // Borrowed for the tick, so that a tick run from inside a handler gets a list of its own.
    std::vector<ScoreResult> judged = std::move(runnerResults);
    // The list can still hold the previous tick's judgements when it goes in, and the loop below
    // applies whatever the runner leaves in it.
    scoreRunner.Tick(currentTime, judged);
    if (session->FeverTimeInfo().IsFeverExist) {
        // Must come before the loop, because Apply reads the fever-chance flag. All judgements of
        // a tick thus share the flag for currentTime, whatever the timing of the single notes.
        UpdateFever(*session, currentTime);
    }
    for (const auto& result : judged) {
        results.push_back(TickResult{result, Apply(*session, result)});
    }
    // Hands the buffer back for reuse. If a nested tick stored its own buffer meanwhile, this one
    // replaces it.
    runnerResults = std::move(judged);
}

// Reports changes only: each flag is computed from the time, compared with the session's, and sent
// out when it differs. Since this runs before Apply, a fever trigger that the session sets while
// judgements are applied is noticed on the next tick.
void MusicScoreUseCase::UpdateFever(IPlaySession& session, float currentTime) {
    const auto& info = session.FeverTimeInfo();
    // The window includes its start and excludes its end: with 10 to 20, a time of 10 is inside
    // and 20 is outside.
    const bool chance = info.FeverChanceBeginTime <= currentTime && currentTime < info.FeverChanceEndTime;
    if (chance != session.IsFeverChance()) {
        session.UpdateFeverChance(chance);
        for (auto* output : outputs.feverOutputs) {
            output->TriggerFeverChance(chance);
        }
    }
    // Needs both the trigger and the time, so a fever earned early waits until FeverBeginTime.
    const bool fever = session.IsFeverTriggerd() && currentTime >= info.FeverBeginTime;
    if (fever != session.IsFever()) {
        session.UpdateFever(fever);
        for (auto* output : outputs.feverOutputs) {
            output->TriggerFever(fever);
        }
    }
}

// Applies one judgement and returns its points. Combo is updated first because the score below
// uses the new count. None leaves combo, life and score alone, but still reaches the combo outputs
// and the note display.
int MusicScoreUseCase::Apply(IPlaySession& session, const ScoreResult& result) {
    const NoteResult r = result.Result;
    // A Great keeps the normal combo going but does not count towards the fever combo.
    if (session.IsFeverChance() && r == NoteResult::Perfect) {
        session.IncreaseFeverCombo();
    }

    // Any judged result other than Great or Perfect breaks the combo, so a Good resets it even
    // though it can still earn points.
    if (r == NoteResult::Great || r == NoteResult::Perfect) {
        session.IncreaseCombo();
    } else if (r != NoteResult::None) {
        session.ResetCombo();
    }
    for (auto* output : outputs.comboOutputs) {
        output->UpdateComboCount(session.ComboCount());
    }

    if (r != NoteResult::None && r <= GameConst::DamageThresholdResult) {
        // Taken before the damage so that the event marks the step from alive to 0; further misses
        // at 0 do not fire it again. The handler runs right here, before this judgement's note
        // display.
        const bool wasAlive = session.HitPoint() >= 1;
        session.DecreaseHitPoint(GameConst::HitPointDamageWhenMiss);
        if (wasAlive && session.HitPoint() == 0) {
            gameOverSubject.OnNext();
        }
    } else if (r >= NoteResult::Good && result.Attributes == NoteAttributes::Skill) {
        // Recovery is a negative decrease: a preset with an HpRecovery of 50 passes -50. The skill
        // is activated in any case, whatever the amount.
        session.DecreaseHitPoint(-session.PlayingPreset()->HpRecovery());
        if (outputs.skillPresenter) {
            outputs.skillPresenter->SkillActivate(SkillEvent{result.Index});
        }
    }

    int points = 0;
    if (r > NoteResult::Miss) {
        points =
            ScoreFormula::ResultToScore(r) * (r == NoteResult::Perfect ? session.PlayingPreset()->PerfectBonus() : 1);
        // The count already includes this note, so the 30th hit in a row is the first to go
        // through the combo formula; at 29 the points stay as they are.
        if (session.ComboCount() >= 30) {
            points = ComboFormula::ComboScore(session.ComboCount(), points);
        }
        if (session.IsFeverTriggerd() && result.LineNumber >= session.FeverTimeInfo().FeverLineNumber) {
            points *= 2;
        }
        session.IncreaseScore(points);
    }

    if (outputs.noteResultPresenter) {
        outputs.noteResultPresenter->DisplayNoteResult(r);
    }
    return points;
}

}  // namespace Velmora
