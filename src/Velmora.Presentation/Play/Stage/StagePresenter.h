#pragma once

#include <functional>
#include <memory>

#include "Velmora.Domain/UseCases/MusicScore/MusicInfomation.h"
#include "Velmora.Domain/UseCases/MusicScore/PlayOutputs.h"

namespace Velmora::Presentation {

class StageViewController;

// The stage background's side of the play: at scene start the music stage's background, then
// every combo and the fever's start and end. Fever chance changes nothing here.
class StagePresenter final : public IComboOutput, public IFeverOutput {
public:
    // The music information is asked for at scene start, not when made: the use case that
    // gives it is made with this presenter among its outputs.
    using MusicSource = std::function<MusicInfomation()>;
    // `reducedMotion`, asked at scene start, keeps the stage calm: no combo pulses or showers
    // across the screen (the player's accessibility setting).
    StagePresenter(MusicSource music, std::shared_ptr<StageViewController> controller,
                   std::function<bool()> reducedMotion = {});

    // A play without a stage (no music information) keeps the common background alone.
    void Initialize();
    void UpdateComboCount(int count) override;
    void TriggerFeverChance(bool) override {}
    void TriggerFever(bool active) override;

private:
    MusicSource music_;
    std::shared_ptr<StageViewController> controller_;
    std::function<bool()> reducedMotionSource_;
    bool reducedMotion_ = false;
};

}  // namespace Velmora::Presentation
