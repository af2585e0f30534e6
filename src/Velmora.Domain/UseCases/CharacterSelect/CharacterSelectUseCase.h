/*
 * Declares the use case behind character selection: queries that return item copies, and one
 * command that changes the current user. It keeps no state besides the shared repositories, so
 * each call reads them anew.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectItems.h"

namespace Velmora {

class CharacterSelectUseCase {
public:
    CharacterSelectUseCase(std::shared_ptr<IUserRepository> userRepository,
                           std::shared_ptr<ICharacterRepository> characterRepository,
                           std::shared_ptr<const IMasterRepository> masterRepository);

    // Owned characters in save-file order.
    std::vector<CharacterSelectItem> GetCharacterSelectItems() const;
    // Empty when the character is not owned.
    std::optional<CharacterSelectItem> GetCharacterSelectItem(std::int32_t mstCharacterId) const;
    // Includes locked variants; an unknown character id gives an empty list.
    std::vector<CharacterVariantSelectItem> GetCharacterVariantSelectItems(std::int32_t mstCharacterId) const;
    bool IsChracterCompleted() const;
    // Throws std::logic_error when there is no current user, as do the other methods that read the
    // user.
    std::int32_t GetCurrentSelectCharacterVariantId() const;
    // No ownership check: the screens offer only unlocked variants. Ends the character-select
    // step of the first-run flow.
    void ChangeCharacter(std::int32_t mstCharacterVariantId);

private:
    // Never returns null, so callers use the result unchecked.
    std::shared_ptr<User> CurrentUser() const;

    std::shared_ptr<IUserRepository> userRepository;
    std::shared_ptr<ICharacterRepository> characterRepository;
    std::shared_ptr<const IMasterRepository> masterRepository;
};

}  // namespace Velmora
