#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Velmora.Domain/Entities/ICharacter.h"
#include "Velmora.Domain/Entities/ICharacterVariant.h"
#include "Velmora.Domain/Repositories/ITransactableRepository.h"

namespace Velmora {

// The get operations build fresh entities on every call: a change not handed to Update is
// forgotten by the next get.
class ICharacterRepository : public ITransactableRepository {
public:
    virtual std::vector<std::shared_ptr<ICharacter>> GetCharacters() = 0;
    virtual std::vector<std::shared_ptr<ICharacterVariant>> GetCharacterVariants() = 0;
    virtual void CreateCharacter(std::int32_t mstCharacterId) = 0;
    // Throws "duplicated entry" for a variant already owned, and when the master data has no
    // such variant.
    virtual void CreateCharacterVariant(std::int32_t mstCharacterVariantId) = 0;
    // Writes back the experience only.
    virtual void Update(const ICharacter& character) = 0;
    virtual void DeleteAllCharacterVariant() = 0;
};

}  // namespace Velmora
