/*
 * Builds the lists for choosing a character and stores the choice. The lists join two sources: the
 * character repository tells what is owned, and the master repository supplies texts, paths and
 * presets. Results are fresh copies made on each call, so they don't follow later changes to the
 * repositories. The methods about the selected variant go through CurrentUser, which throws when
 * there is no user; only ChangeCharacter writes anything back.
 */
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Velmora {

CharacterSelectUseCase::CharacterSelectUseCase(std::shared_ptr<IUserRepository> userRepository,
                                               std::shared_ptr<ICharacterRepository> characterRepository,
                                               std::shared_ptr<const IMasterRepository> masterRepository)
    : userRepository(std::move(userRepository)),
      characterRepository(std::move(characterRepository)),
      masterRepository(std::move(masterRepository)) {}

std::vector<CharacterSelectItem> CharacterSelectUseCase::GetCharacterSelectItems() const {
    std::vector<CharacterSelectItem> items;
    for (const auto& character : characterRepository->GetCharacters()) {
        CharacterSelectItem item;
        item.MstCharacterId = character->MstCharacterId();
        item.Exp = character->Exp();
        // An owned character without a master entry still gets an item; its FlavorText just stays
        // empty.
        if (const auto mst = FirstWithId(masterRepository->Characters(), character->MstCharacterId())) {
            item.FlavorText = mst->FlavorText();
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Builds the whole list and picks the first match, so the item is filled exactly as in the list. A
// character that is not owned gives nullopt, even if the master data knows it.
std::optional<CharacterSelectItem> CharacterSelectUseCase::GetCharacterSelectItem(std::int32_t mstCharacterId) const {
    for (auto& item : GetCharacterSelectItems()) {
        if (item.MstCharacterId == mstCharacterId) {
            return std::move(item);
        }
    }
    return std::nullopt;
}

std::vector<CharacterVariantSelectItem> CharacterSelectUseCase::GetCharacterVariantSelectItems(
    std::int32_t mstCharacterId) const {
    // Fetched once before the loop and searched again for each master variant of the character.
    const auto owned = characterRepository->GetCharacterVariants();
    std::vector<CharacterVariantSelectItem> items;
    for (const auto& mst : masterRepository->CharacterVariants()) {
        if (mst->MstCharacterId() != mstCharacterId) {
            continue;
        }
        CharacterVariantSelectItem item;
        item.MstCharacterVariantId = mst->Id();
        item.Name = mst->Name();
        item.ImagePath = mst->ImagePath();
        item.IconPath = mst->IconPath();
        item.ActivationRequiredExp = mst->ActivationRequiredExp();
        item.Preset = FirstWithId(masterRepository->PlayingPresets(), mst->PlayingPresetId());
        // Ownership alone decides this. ActivationRequiredExp is only passed on for display and is
        // not compared with the character's experience here.
        item.IsUnlocked = std::any_of(owned.begin(), owned.end(),
                                      [&](const auto& v) { return v->MstCharacterVariantId() == mst->Id(); });
        items.push_back(std::move(item));
    }
    return items;
}

std::shared_ptr<User> CharacterSelectUseCase::CurrentUser() const {
    auto user = userRepository->GetCurrentUser();
    if (!user) {
        throw std::logic_error("no current user");
    }
    return user;
}

bool CharacterSelectUseCase::IsChracterCompleted() const {
    return CurrentUser()->UnitCompleted();
}

std::int32_t CharacterSelectUseCase::GetCurrentSelectCharacterVariantId() const {
    return CurrentUser()->SelectedCharacterVariantId();
}

// The selection and the possible tutorial step are both changed on the same user object before the
// single UpdateUser at the end, so one write carries both. In any other tutorial state only the
// selection changes.
void CharacterSelectUseCase::ChangeCharacter(std::int32_t mstCharacterVariantId) {
    const auto user = CurrentUser();
    user->ChangeCharacter(mstCharacterVariantId);
    if (user->TutorialStatus() == UserTutorialStatus::CharacterSelect) {
        user->TutorialOnNext();
    }
    userRepository->UpdateUser(*user);
}

}  // namespace Velmora
