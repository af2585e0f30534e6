#pragma once

#include <memory>
#include <vector>

#include "Velmora.Data/DataStore/MusicStageData.h"
#include "Velmora.Data/DataStore/MusicStageVariantData.h"

namespace Velmora::Data {

// Get returns the live list: change a record found in it, then hand it to Update. Create gives
// a record with Id 0 the next free id and sets it on the object.
class IStageDataStore {
public:
    virtual ~IStageDataStore() = default;
    virtual void CreateMusicStage(std::shared_ptr<MusicStageData> stage) = 0;
    virtual void CreateMusicStageVariant(std::shared_ptr<MusicStageVariantData> variant) = 0;
    virtual void UpdateMusicStageVariant(std::shared_ptr<MusicStageVariantData> variant) = 0;
    virtual const std::vector<std::shared_ptr<MusicStageData>>& GetMusicStages() = 0;
    virtual const std::vector<std::shared_ptr<MusicStageVariantData>>& GetMusicStageVariants() = 0;
};

}  // namespace Velmora::Data
