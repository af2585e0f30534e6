#pragma once

namespace Velmora {

// Application-wide development switches.
class IDebug {
public:
    virtual ~IDebug() = default;
    virtual bool DisableGameOverMode() const = 0;
    virtual bool IsEnableSampleMusicStage() const = 0;
    // Index of the judgement window settings asset in force.
    virtual int ScoreWindowToUse() const = 0;
};

class NoDebug final : public IDebug {
public:
    bool DisableGameOverMode() const override { return false; }
    bool IsEnableSampleMusicStage() const override { return false; }
    int ScoreWindowToUse() const override { return 0; }
};

}  // namespace Velmora
