#pragma once

#include <memory>

#include "Velmora.Presentation/Play/Hud/HudDelegates.h"

namespace Velmora {
class IPlaySessionRepository;
}

namespace Velmora::Presentation {

class IMusicTimeProvider;

// The life and fever-gauge view models of the current play session, made when their views ask
// and refreshed every frame (the scene's container ticks it).
class PlayPresenter final : public IHitPointViewDelegate, public IFeverGaugeViewDelegate {
public:
    PlayPresenter(std::shared_ptr<const IPlaySessionRepository> sessions,
                  std::shared_ptr<IMusicTimeProvider> musicTime);

    std::shared_ptr<IHitPointViewModel> GetHitPointViewModel() override;
    std::shared_ptr<IFeverGuageViewModel> GetFeverGuageViewModel() override;
    void Tick();

private:
    std::shared_ptr<const IPlaySessionRepository> sessions_;
    std::shared_ptr<IMusicTimeProvider> musicTime_;
    std::shared_ptr<HitPointViewModel> hitPoint_;
    std::shared_ptr<FeverGuageViewModel> feverGauge_;
};

}  // namespace Velmora::Presentation
