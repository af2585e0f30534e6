#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/IIdentifiable.h"

namespace Velmora {

// A song as the shipped master data describes it. Ids above
// GameConst::SampleMusicStageIdGreatherThan are sample stages.
class IMstMusicStage : public IIdentifiable {
public:
    // One title for every language.
    virtual const std::string& Name() const = 0;
    virtual const std::string& ArtworkPath() const = 0;
    virtual const std::string& ArtworkThumbnailPath() const = 0;
    virtual const std::string& PreviewAudioAssetPath() const = 0;
    virtual const std::string& BackgroundAssetPath() const = 0;
    // Stars needed to unlock the stage; 0 means open from the start.
    virtual std::int32_t RequiredUserRank() const = 0;
};

}  // namespace Velmora
