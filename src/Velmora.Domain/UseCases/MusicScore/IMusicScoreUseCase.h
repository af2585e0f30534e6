#pragma once

#include <memory>
#include <vector>

#include "Foundation/Reactive/Observable.h"
#include "Velmora.Domain/Master/IMstCharacterVariant.h"
#include "Velmora.Domain/Score/IScore.h"
#include "Velmora.Domain/Score/InputResult.h"
#include "Velmora.Domain/UseCases/MusicScore/MusicInfomation.h"
#include "Velmora.Domain/UseCases/MusicScore/TickResult.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySession.h"

namespace Velmora {

// The rhythm engine's face to the play scene: input in, one Tick per frame with the music time,
// judgements applied to the current play session and shown through the scene's outputs.
class IMusicScoreUseCase {
public:
    virtual ~IMusicScoreUseCase() = default;
    // Binds the runner to the chart that is current now.
    virtual void Init() = 0;
    virtual std::shared_ptr<const IMstCharacterVariant> GetCharacterInfomation() const = 0;
    virtual MusicInfomation GetMusicInfomation() const = 0;
    virtual float ScoreSpeed() const = 0;
    virtual float TapSeVolume() const = 0;
    virtual std::shared_ptr<IScore> GetScore() const = 0;
    virtual InputResult FlickUpLane(int index, float time) = 0;
    virtual InputResult FlickLeftLane(int index, float time) = 0;
    virtual InputResult FlickRightLane(int index, float time) = 0;
    virtual void SwitchLane(int from, int to, float time) = 0;
    virtual InputResult StartPressLane(int index, float time) = 0;
    virtual void RegisterPressLane(int index, float time) = 0;
    virtual NoteResult StopPressLane(int index, float time) = 0;
    virtual void ReleasePressLane(int index, float time) = 0;
    virtual std::shared_ptr<IPlaySession> GetCurrentSession() const = 0;
    virtual bool IsGameOver() const = 0;
    // The frame's step into the caller's list (emptied first); a list kept from frame to
    // frame stops allocating after its first tick.
    virtual void Tick(float currentTime, std::vector<TickResult>& results) = 0;
    // The same into a new list, for callers that keep none (tools, tests).
    virtual std::vector<TickResult> Tick(float currentTime) = 0;
    // Fires when life falls to 0, synchronously inside Tick.
    virtual Foundation::IObservable<Foundation::Unit>& GameOverEventAsObservable() = 0;
};

}  // namespace Velmora
