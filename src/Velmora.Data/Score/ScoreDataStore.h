#pragma once

#include <string_view>

#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Data/Score/MusicDTO.h"

namespace Velmora::Data {

// Chart records from the resources folder "Scores/".
class ScoreDataStore {
public:
    explicit ScoreDataStore(Platform::ResourceFolder resources);

    // Throws when the resource is missing or is not a chart record.
    MusicDTO::EditData Get(std::string_view name) const;

private:
    Platform::ResourceFolder resources;
};

}  // namespace Velmora::Data
