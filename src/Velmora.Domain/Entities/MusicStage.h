/*
 * Pairs an owned stage's record id with its master stage id; best results are kept per difficulty
 * in MusicStageVariant instead.
 */
#pragma once

#include "Velmora.Domain/Entities/IMusicStage.h"

namespace Velmora {

class MusicStage final : public IMusicStage {
public:
    // Leaves both ids at 0 until the setters run, so fill both before handing the object out.
    MusicStage() = default;
    MusicStage(std::int32_t id, std::int32_t mstMusicStageId) : id(id), mstMusicStageId(mstMusicStageId) {}

    std::int32_t Id() const override { return id; }
    std::int32_t MstMusicStageId() const override { return mstMusicStageId; }

    void SetId(std::int32_t value) { id = value; }
    void SetMstMusicStageId(std::int32_t value) { mstMusicStageId = value; }

private:
    std::int32_t id = 0;
    std::int32_t mstMusicStageId = 0;
};

}  // namespace Velmora
