#pragma once

#include <memory>

#include "Velmora.Domain/Master/IMstMusicStage.h"
#include "Velmora.Domain/Master/IMstMusicStageVariant.h"

namespace Velmora {

// The master data of the stage being played.
struct MusicInfomation {
    std::shared_ptr<const IMstMusicStage> Music;
    std::shared_ptr<const IMstMusicStageVariant> Variant;
};

}  // namespace Velmora
