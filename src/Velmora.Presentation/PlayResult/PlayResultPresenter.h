#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/UseCases/PlayResult/PlayResultUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Presentation/PlayResult/IPlayResultDelegates.h"
#include "Velmora.Presentation/PlayResult/IPlayResultSceneWireFrame.h"

namespace Velmora::Presentation {

// The result screen's presenter: its view model, the queue of unlock notices (character
// variants, then stages, then the unit completion), the character change offer, and the ways
// out. One per result scene.
class PlayResultPresenter final : public IPlayResultViewDelegate,
                                  public IPlayResultCharacterUnlockViewDelegate,
                                  public IPlayResultUnitCompleteViewDelegate {
public:
    PlayResultPresenter(std::shared_ptr<IPlayResultSceneWireFrame> wireFrame,
                        std::shared_ptr<IPlaySessionUseCase> playSessionUseCase,
                        std::shared_ptr<IPlayResultUseCase> playResultUseCase,
                        std::shared_ptr<const IMasterRepository> masterRepository);

    std::shared_ptr<const IPlayResultViewModel> GetPlayResultViewModel() override;
    void OnResultOKButtonClicked() override;
    void ExecuteDispatchUnlockPresentation() override;
    void OnRetryButtonClicked() override;
    Foundation::IObservable<Foundation::Unit>& OnAllUnlockDispatched() override { return onAllUnlockDispatched_; }

    void OnCharacterUnlockViewClicked() override;

    void OnViewTap() override { ExecuteDispatchUnlockPresentation(); }
    void UpdateUserDataWithCompleteViewing() override { playResultUseCase_->UpdateUserInfo(); }

    std::size_t PendingCharacterUnlocks() const { return characterUnlocks_.size(); }
    std::size_t PendingStageUnlocks() const { return stageUnlocks_.size(); }

private:
    void BuildQueues();
    PlayResultUnlockCharacterViewModel CharacterUnlock(const IMstCharacterVariant& variant) const;

    std::shared_ptr<IPlayResultSceneWireFrame> wireFrame_;
    std::shared_ptr<IPlaySessionUseCase> playSessionUseCase_;
    std::shared_ptr<IPlayResultUseCase> playResultUseCase_;
    std::shared_ptr<const IMasterRepository> masterRepository_;
    std::deque<PlayResultUnlockCharacterViewModel> characterUnlocks_;
    std::deque<PlayResultUnlockStageViewModel> stageUnlocks_;
    std::shared_ptr<PlayResultViewModel> viewModel_;
    std::optional<PlayResultUnlockCharacterViewModel> currentCharacterUnlock_;
    bool showUnitComplete_ = false;
    // A scene change is asked for once: a second tap of retry must not start a second play.
    bool leaving_ = false;
    Foundation::EventStream<Foundation::Unit> onAllUnlockDispatched_;
};

}  // namespace Velmora::Presentation
