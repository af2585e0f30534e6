#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "Velmora.Data/DataStore/CharacterData.h"
#include "Velmora.Data/DataStore/CharacterVariantData.h"
#include "Velmora.Data/DataStore/MigrationData.h"
#include "Velmora.Data/DataStore/MusicStageData.h"
#include "Velmora.Data/DataStore/MusicStageVariantData.h"
#include "Velmora.Data/DataStore/UserData.h"

namespace Velmora::Data {

// The whole of the player's progress, and the root object of the save file. Records are shared
// so that a repository can change one it found in a list and hand the same object back. Every
// list is kept sorted by id.
struct Tables {
    std::vector<std::shared_ptr<MigrationData>> migrations;
    std::vector<std::shared_ptr<UserData>> users;
    std::vector<std::shared_ptr<CharacterData>> characters;
    std::vector<std::shared_ptr<CharacterVariantData>> characterVariants;
    std::vector<std::shared_ptr<MusicStageData>> musicStages;
    std::vector<std::shared_ptr<MusicStageVariantData>> musicStageVariants;
};

// The save file's JSON: members in this order, compact. Reading keeps the defaults for missing
// members and ignores unknown ones; a value of the wrong type or out of range (an enumeration
// holds only its values: a rank 0 to 5, a tutorial status 0, 1, 2 or 9999) is an error that
// names where it is.
void to_json(nlohmann::ordered_json& json, const Tables& tables);
void from_json(const nlohmann::ordered_json& json, Tables& tables);

}  // namespace Velmora::Data
