/*
 * Narrow interfaces between the HUD's controllers and their presenters, so that a controller
 * depends on a single getter.
 */
#pragma once

#include <memory>
#include <string>

#include "Velmora.Presentation/Play/Hud/HudViewModels.h"

namespace Velmora::Presentation {

// What the HUD's view controllers ask their presenters for, once, when their views load.

class IComboViewModelSource {
public:
    virtual ~IComboViewModelSource() = default;
    virtual std::shared_ptr<IComboViewModel> GetComboViewModel() = 0;
};

class IHitPointViewDelegate {
public:
    virtual ~IHitPointViewDelegate() = default;
    // The caller reads the current and maximum hit points straight away, so the result must be
    // non-null and already filled.
    virtual std::shared_ptr<IHitPointViewModel> GetHitPointViewModel() = 0;
};

class IFeverGaugeViewDelegate {
public:
    virtual ~IFeverGaugeViewDelegate() = default;
    // The gauge's controller releases this delegate right after the call, so the view model must
    // work without it.
    virtual std::shared_ptr<IFeverGuageViewModel> GetFeverGuageViewModel() = 0;
};

class IGameScoreRankPresenter {
public:
    virtual ~IGameScoreRankPresenter() = default;
    virtual std::shared_ptr<IGameScoreRankViewModel> GetViewModel() = 0;
};

class ICutinViewDelegate {
public:
    virtual ~ICutinViewDelegate() = default;
    virtual std::string GetCutinAssetPath() = 0;
};

}  // namespace Velmora::Presentation
