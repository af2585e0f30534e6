/*
 * Holds one row of the save's musicStages table; its own id and the master stage id are separate
 * numbers.
 */
#pragma once

#include <cstdint>

#include "Velmora.Data/DataStore/IMutableIdentifiable.h"

namespace Velmora::Data {

// An unlocked music stage.
class MusicStageData final : public IMutableIdentifiable {
public:
    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }
    std::int32_t MstMusicStageId() const { return mstMusicStageId; }
    void SetMstMusicStageId(std::int32_t value) { mstMusicStageId = value; }

private:
    std::int32_t id = 0;
    // DifficultiesOfHeldStages matches stage variants to this value, not to id.
    std::int32_t mstMusicStageId = 0;
};

}  // namespace Velmora::Data
