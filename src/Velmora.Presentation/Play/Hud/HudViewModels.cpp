/*
 * Copies the play session's numbers into observable values on each Refresh, so views follow them
 * without reading the session. The hit point and fever models also refresh on construction; the
 * rank model keeps its defaults until its first Refresh.
 */
#include "Velmora.Presentation/Play/Hud/HudViewModels.h"

#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"

namespace Velmora::Presentation {

HitPointViewModel::HitPointViewModel(const IPlaySession& session) : maxHitPoint_(session.MaxHitPoint()) {
    Refresh(session);
}

void HitPointViewModel::Refresh(const IPlaySession& session) {
    currentHitPoint_.SetValue(session.HitPoint());
    hitPointRate_.SetValue(static_cast<float>(session.HitPoint()) / static_cast<float>(maxHitPoint_));
}

FeverGuageViewModel::FeverGuageViewModel(const IPlaySession& session) {
    Refresh(session, 0.0f);
}

float FeverGuageViewModel::RateOf(const IPlaySession& session) {
    if (session.FeverRequiredCombo() <= 0) return 1.0f;
    // 12 of 48 gives 0.25, and 60 of 48 gives 1.25.
    return static_cast<float>(session.FeverCombo()) / static_cast<float>(session.FeverRequiredCombo());
}

void FeverGuageViewModel::Refresh(const IPlaySession& session, float) {
    isFeverTriggerd_.SetValue(session.IsFeverTriggerd());
    feverRate_.SetValue(RateOf(session));
}

void GameScoreRankViewModel::Refresh(const IPlaySession& session) {
    // Stored before the score, so a view notified of the new score already reads the matching
    // base.
    ratingBaseScore_ = session.RatingBaseScore();
    currentScore_.SetValue(session.Score());
}

}  // namespace Velmora::Presentation
