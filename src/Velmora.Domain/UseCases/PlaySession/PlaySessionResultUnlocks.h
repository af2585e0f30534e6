#pragma once

#include <cstdint>

namespace Velmora {

// A music stage the current play unlocked.
class PlaySessionResultUnlockedMusicStage {
public:
    explicit PlaySessionResultUnlockedMusicStage(std::int32_t mstMusicStageId) : mstMusicStageId(mstMusicStageId) {}
    std::int32_t MstMusicStageId() const { return mstMusicStageId; }

private:
    std::int32_t mstMusicStageId;
};

// A character variant the current play unlocked.
class PlaySessionResultUnlockedCharacterVariant {
public:
    explicit PlaySessionResultUnlockedCharacterVariant(std::int32_t mstCharacterVariantId)
        : mstCharacterVariantId(mstCharacterVariantId) {}
    std::int32_t MstCharacterVariantId() const { return mstCharacterVariantId; }

private:
    std::int32_t mstCharacterVariantId;
};

}  // namespace Velmora
