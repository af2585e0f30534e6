#pragma once

#include <memory>

#include "Foundation/Reactive/EventStream.h"
#include "Foundation/Reactive/Observable.h"
#include "Velmora.Presentation/PlayResult/PlayResultViewModels.h"

namespace Velmora::Presentation {

// What the result screen asks of its presenter.
class IPlayResultViewDelegate {
public:
    virtual ~IPlayResultViewDelegate() = default;
    // The same object on every call.
    virtual std::shared_ptr<const IPlayResultViewModel> GetPlayResultViewModel() = 0;
    virtual void OnResultOKButtonClicked() = 0;
    // Shows the next notice, or says that none is left.
    virtual void ExecuteDispatchUnlockPresentation() = 0;
    virtual void OnRetryButtonClicked() = 0;
    virtual Foundation::IObservable<Foundation::Unit>& OnAllUnlockDispatched() = 0;
};

class IPlayResultCharacterUnlockViewDelegate {
public:
    virtual ~IPlayResultCharacterUnlockViewDelegate() = default;
    virtual void OnCharacterUnlockViewClicked() = 0;
};

// The home scene's character select answers both with nothing: there the screen only closes.
class IPlayResultUnitCompleteViewDelegate {
public:
    virtual ~IPlayResultUnitCompleteViewDelegate() = default;
    virtual void OnViewTap() = 0;
    virtual void UpdateUserDataWithCompleteViewing() = 0;
};

}  // namespace Velmora::Presentation
