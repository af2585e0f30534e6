#pragma once

// What the play scene's views tell whoever runs the play (the sequencer, the scene delegate).
namespace Velmora::Presentation {

class IPlayViewDelegate {
public:
    virtual ~IPlayViewDelegate() = default;
    virtual void OnTapPause() = 0;
    // The play view has fully appeared: the music may start.
    virtual void OnPlayViewShowEnd() = 0;
};

class IPauseEventDelegate {
public:
    virtual ~IPauseEventDelegate() = default;
    virtual void OnPause() = 0;
};

class IGamePauseViewDelegate {
public:
    virtual ~IGamePauseViewDelegate() = default;
    virtual void OnResume() = 0;
    virtual void OnRetire() = 0;
    virtual void OnRetry() = 0;
};

class IGameOverViewDelegate {
public:
    virtual ~IGameOverViewDelegate() = default;
    virtual void OnRetry() = 0;
    virtual void OnRetire() = 0;
};

class IGameFullComboViewDelegate {
public:
    virtual ~IGameFullComboViewDelegate() = default;
    virtual void GameComboDisplayEnd() = 0;
};

class IGameClearViewDelegate {
public:
    virtual ~IGameClearViewDelegate() = default;
    virtual void GameClearViewSequenceEnd() = 0;
};

}  // namespace Velmora::Presentation
