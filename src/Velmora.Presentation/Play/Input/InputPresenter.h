#pragma once

#include <vector>

#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Presentation/Audio/IMusicTimeProvider.h"
#include "Velmora.Presentation/Audio/IPlayingSEPlayable.h"
#include "Velmora.Presentation/Play/Input/IInputPresenter.h"
#include "Velmora.Presentation/Play/Input/IInputViewDelegate.h"
#include "Velmora.Presentation/Play/Input/ILaneEffectPlayable.h"
#include "Velmora.Presentation/Play/Input/TouchResult.h"

namespace Velmora::Presentation {

// Turns fingers on lanes into the music score use case's lane operations. A press counts on its
// lane and on the lane's neighbours (same half), and is judged on the lane first, then on the
// neighbours in order. Fingers that hit a long note or slide are remembered (`registeredLanes`)
// so that lifting or flicking them ends the right note and a slide follows its finger.
//
// Each operation takes one music time, that of the event's own moment (InputPointer::Time read
// through the music clock), and uses it for every call it makes.
class InputPresenter final : public IInputViewDelegate, public IInputPresenter {
public:
    InputPresenter(IMusicScoreUseCase& musicScoreUseCase, const IMusicTimeProvider& musicTime,
                   ILaneEffectPlayable& laneEffect, IPlayingSEPlayable& soundEffects);

    void StartPress(const InputPointer& inputPointer) override;
    void ChangePress(const InputPointer& from, const InputPointer& to) override;
    void EndPress(const InputPointer& inputPointer) override;
    void FlickUp(const InputPointer& inputPointer) override;
    void FlickLeft(int index) override;
    void FlickRight(int index) override;
    void ReleaseAllTouches() override;

    const std::vector<TouchResult>& RegisteredLanes() const { return registeredLanes_; }

    // Fingers holding notes at once before the list grows (ten fingers and a few keys).
    static constexpr std::size_t ReservedTouches = 32;

private:
    float MusicTime(const InputPointer& pointer) const { return musicTime_.TimeAt(pointer.Time); }
    TouchResult* FindTouch(int id);
    void RemoveTouch(const TouchResult* touch);

    IMusicScoreUseCase& musicScore_;
    const IMusicTimeProvider& musicTime_;
    ILaneEffectPlayable& laneEffect_;
    IPlayingSEPlayable& soundEffects_;
    std::vector<TouchResult> registeredLanes_;
};

}  // namespace Velmora::Presentation
