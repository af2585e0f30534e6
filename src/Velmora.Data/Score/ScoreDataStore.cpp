/*
 * Reads a chart's text from under "Scores/" and parses it. Nothing is cached, so each call does
 * both again.
 */
#include "Velmora.Data/Score/ScoreDataStore.h"

#include <string>
#include <utility>

#include "Velmora.Data/Score/MusicDTOJson.h"

namespace Velmora::Data {

ScoreDataStore::ScoreDataStore(Platform::ResourceFolder resources_) : resources(std::move(resources_)) {}

MusicDTO::EditData ScoreDataStore::Get(std::string_view name) const {
    return MusicDTO::ParseEditData(resources.ReadText("Scores/" + std::string(name)));
}

}  // namespace Velmora::Data
