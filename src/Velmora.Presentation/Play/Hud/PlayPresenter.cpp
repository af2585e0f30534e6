/*
 * Hands out the life and fever-gauge view models and keeps them in step with the current session.
 * A view must ask for its model once a session exists; from then on Tick refreshes it, and before
 * that Tick has nothing to do.
 */
#include "Velmora.Presentation/Play/Hud/PlayPresenter.h"

#include <stdexcept>

#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"

namespace Velmora::Presentation {

namespace {
std::shared_ptr<IPlaySession> SessionOf(const IPlaySessionRepository& sessions) {
    auto session = sessions.Current();
    if (!session) throw std::runtime_error("PlayPresenter: no play session; the play scene creates one first");
    return session;
}
}  // namespace

PlayPresenter::PlayPresenter(std::shared_ptr<const IPlaySessionRepository> sessions,
                             std::shared_ptr<IMusicTimeProvider> musicTime)
    : sessions_(std::move(sessions)), musicTime_(std::move(musicTime)) {}

// Asking again builds a new model, and Tick then refreshes only the newest one.
std::shared_ptr<IHitPointViewModel> PlayPresenter::GetHitPointViewModel() {
    hitPoint_ = std::make_shared<HitPointViewModel>(*SessionOf(*sessions_));
    return hitPoint_;
}

std::shared_ptr<IFeverGuageViewModel> PlayPresenter::GetFeverGuageViewModel() {
    feverGauge_ = std::make_shared<FeverGuageViewModel>(*SessionOf(*sessions_));
    return feverGauge_;
}

void PlayPresenter::Tick() {
    if (!hitPoint_ && !feverGauge_) return;
    const auto session = sessions_->Current();
    // Unlike the getters, which throw, a frame without a session is skipped and the models keep
    // their last values.
    if (!session) return;
    if (hitPoint_) hitPoint_->Refresh(*session);
    if (feverGauge_) feverGauge_->Refresh(*session, musicTime_ ? musicTime_->Time() : 0.0f);
}

}  // namespace Velmora::Presentation
