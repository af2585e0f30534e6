/*
 * Translates between the character records of the save data and the domain's character entities.
 * Reads build new entities from the stored records; writes go the other way, by building a record
 * or finding the stored one by id, and end in a call to the store. Master data is consulted just
 * when a variant is created.
 */
#include "Velmora.Data/Repositories/CharacterRepository.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Velmora.Domain/Entities/Character.h"
#include "Velmora.Domain/Entities/CharacterVariant.h"

namespace Velmora::Data {

CharacterRepository::CharacterRepository(std::shared_ptr<ICharacterDataStore> store,
                                         std::shared_ptr<IDataStore> dataStore,
                                         std::shared_ptr<const IMasterRepository> master)
    : store(std::move(store)), dataStore(std::move(dataStore)), master(std::move(master)) {}

// Each call builds new objects, so a changed Exp reaches the store when the entity is passed to
// Update.
std::vector<std::shared_ptr<ICharacter>> CharacterRepository::GetCharacters() {
    std::vector<std::shared_ptr<ICharacter>> characters;
    for (const auto& record : store->GetCharacters()) {
        characters.push_back(std::make_shared<Character>(record->Id(), record->MstCharacterId(), record->Exp()));
    }
    return characters;
}

std::vector<std::shared_ptr<ICharacterVariant>> CharacterRepository::GetCharacterVariants() {
    std::vector<std::shared_ptr<ICharacterVariant>> variants;
    for (const auto& record : store->GetCharacterVariants()) {
        variants.push_back(std::make_shared<CharacterVariant>(record->Id(), record->MstCharacterId(),
                                                              record->MstCharacterVariantId()));
    }
    return variants;
}

// Stores the id as given, without a lookup in master data or among the owned characters; those
// checks are up to the caller. The record's own id is not set here.
void CharacterRepository::CreateCharacter(std::int32_t mstCharacterId) {
    auto record = std::make_shared<CharacterData>();
    record->SetMstCharacterId(mstCharacterId);
    record->SetExp(0);
    store->CreateCharacter(std::move(record));
}

void CharacterRepository::CreateCharacterVariant(std::int32_t mstCharacterVariantId) {
    const auto mstVariant = FirstWithId(master->CharacterVariants(), mstCharacterVariantId);
    if (!mstVariant) {
        throw std::runtime_error("no master character variant with id " + std::to_string(mstCharacterVariantId));
    }
    // Both checks run before a record is made, so a failed call adds nothing to the store.
    const auto& owned = store->GetCharacterVariants();
    if (std::any_of(owned.begin(), owned.end(),
                    [&](const auto& r) { return r->MstCharacterVariantId() == mstCharacterVariantId; })) {
        throw std::runtime_error("duplicated entry");
    }
    auto record = std::make_shared<CharacterVariantData>();
    record->SetMstCharacterVariantId(mstVariant->Id());
    // The character comes from master data and not from the caller, so the saved pair agrees: if
    // master variant 12 belongs to character 3, the record holds 12 and 3.
    record->SetMstCharacterId(mstVariant->MstCharacterId());
    store->CreateCharacterVariant(std::move(record));
}

void CharacterRepository::Update(const ICharacter& character) {
    // Matches the id of the saved record, not the master character id.
    auto record = FirstWithId(store->GetCharacters(), character.Id());
    if (!record) {
        throw std::runtime_error("no character with id " + std::to_string(character.Id()) + " in the save data");
    }
    // Exp is the one value taken over; other differences between entity and record are not saved.
    record->SetExp(character.Exp());
    store->UpdateCharacter(std::move(record));
}

}  // namespace Velmora::Data
