#pragma once

#include "Velmora.Domain/Score/IDebug.h"

namespace Velmora::Testing {

// The debug switches as the test sets them; all off unless told otherwise.
struct FakeDebug final : IDebug {
    bool DisableGameOverMode() const override { return disableGameOver; }
    bool IsEnableSampleMusicStage() const override { return sampleStages; }
    int ScoreWindowToUse() const override { return scoreWindow; }
    bool disableGameOver = false;
    bool sampleStages = false;
    int scoreWindow = 0;
};

}  // namespace Velmora::Testing
