#pragma once

#include <cstdint>

#include "Velmora.Domain/Repositories/IMusicStageRepository.h"

namespace Velmora {

struct MusicStageRepositoryExtention {
    // No owned stage has that master id.
    static bool IsLocked(IMusicStageRepository& repository, std::int32_t mstMusicStageId);
    // Owned, and every owned difficulty of it has the best rank SS (vacuously true when none).
    static bool IsCompleted(IMusicStageRepository& repository, std::int32_t mstMusicStageId);
};

}  // namespace Velmora
