/*
 * Declares the character repository, which joins three shared sources: the character store for the
 * records, the general data store for the transaction, and master data for checking new variants.
 */
#pragma once

#include <memory>

#include "Velmora.Data/DataStore/ICharacterDataStore.h"
#include "Velmora.Data/DataStore/IDataStore.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"

namespace Velmora::Data {

class CharacterRepository final : public ICharacterRepository {
public:
    CharacterRepository(std::shared_ptr<ICharacterDataStore> store, std::shared_ptr<IDataStore> dataStore,
                        std::shared_ptr<const IMasterRepository> master);

    // The transaction belongs to dataStore, while the writes below go to store.
    ITransaction& GetTransaction() override { return dataStore->GetTransaction(); }
    std::vector<std::shared_ptr<ICharacter>> GetCharacters() override;
    std::vector<std::shared_ptr<ICharacterVariant>> GetCharacterVariants() override;
    void CreateCharacter(std::int32_t mstCharacterId) override;
    // Throws std::runtime_error when the variant is not in master data or is already owned.
    void CreateCharacterVariant(std::int32_t mstCharacterVariantId) override;
    // Throws std::runtime_error when no saved character has this id.
    void Update(const ICharacter& character) override;
    void DeleteAllCharacterVariant() override { store->DeleteAllCharacterVariant(); }

private:
    std::shared_ptr<ICharacterDataStore> store;
    std::shared_ptr<IDataStore> dataStore;
    std::shared_ptr<const IMasterRepository> master;
};

}  // namespace Velmora::Data
