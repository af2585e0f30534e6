#include "Velmora.Presentation/Play/Hud/PlayPresenter.h"

#include <stdexcept>

#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"

namespace Velmora::Presentation {

namespace {
std::shared_ptr<IPlaySession> SessionOf(const IMusicScoreUseCase& musicScore) {
    auto session = musicScore.GetCurrentSession();
    if (!session) throw std::runtime_error("PlayPresenter: no play session; the play scene creates one first");
    return session;
}
}  // namespace

PlayPresenter::PlayPresenter(std::shared_ptr<IMusicScoreUseCase> musicScore,
                             std::shared_ptr<IMusicTimeProvider> musicTime)
    : musicScore_(std::move(musicScore)), musicTime_(std::move(musicTime)) {}

std::shared_ptr<IHitPointViewModel> PlayPresenter::GetHitPointViewModel() {
    hitPoint_ = std::make_shared<HitPointViewModel>(*SessionOf(*musicScore_));
    return hitPoint_;
}

std::shared_ptr<IFeverGuageViewModel> PlayPresenter::GetFeverGuageViewModel() {
    feverGauge_ = std::make_shared<FeverGuageViewModel>(*SessionOf(*musicScore_));
    return feverGauge_;
}

void PlayPresenter::Tick() {
    if (!hitPoint_ && !feverGauge_) return;
    const auto session = musicScore_->GetCurrentSession();
    if (!session) return;
    if (hitPoint_) hitPoint_->Refresh(*session);
    if (feverGauge_) feverGauge_->Refresh(*session, musicTime_ ? musicTime_->Time() : 0.0f);
}

}  // namespace Velmora::Presentation
