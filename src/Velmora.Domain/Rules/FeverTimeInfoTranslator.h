#pragma once

#include "Velmora.Domain/Master/IMstMusicStageVariant.h"
#include "Velmora.Domain/Rules/FeverTimeInfo.h"
#include "Velmora.Domain/Score/IScore.h"

namespace Velmora {

struct FeverTimeInfoTranslator {
    // Beat numbers of the variant on the chart's tempo; the chart's offset is not added.
    static FeverTimeInfo Translate(const IMstMusicStageVariant& mstMusicStageVariant, const IScore& score);
};

}  // namespace Velmora
