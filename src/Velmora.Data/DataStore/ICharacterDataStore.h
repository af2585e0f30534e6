#pragma once

#include <memory>
#include <vector>

#include "Velmora.Data/DataStore/CharacterData.h"
#include "Velmora.Data/DataStore/CharacterVariantData.h"

namespace Velmora::Data {

// Get returns the live list: change a record found in it, then hand it to Update. Create gives
// a record with Id 0 the next free id and sets it on the object.
class ICharacterDataStore {
public:
    virtual ~ICharacterDataStore() = default;
    virtual void CreateCharacter(std::shared_ptr<CharacterData> character) = 0;
    virtual void CreateCharacterVariant(std::shared_ptr<CharacterVariantData> variant) = 0;
    virtual void UpdateCharacter(std::shared_ptr<CharacterData> character) = 0;
    virtual const std::vector<std::shared_ptr<CharacterData>>& GetCharacters() = 0;
    virtual const std::vector<std::shared_ptr<CharacterVariantData>>& GetCharacterVariants() = 0;
    virtual void DeleteAllCharacterVariant() = 0;
};

}  // namespace Velmora::Data
