/*
 * Brings what the player owns up to the free content of the master data. The steps share one
 * shape: collect the owned master ids in a set, then walk the master list and create what the set
 * lacks. A run that finds nothing new creates nothing.
 */
#include "Velmora.Domain/UseCases/Session/DefaultAfterMigration.h"

#include <set>

namespace Velmora {

// Each step reads what is owned once, before it creates anything. A master id listed twice is
// granted once: granting it again would fail the whole opening on every start.

void DefaultAfterMigration::Migrate() {
    GrantCharacters();
    GrantCharacterVariants();
    GrantStages();
}

void DefaultAfterMigration::GrantCharacters() {
    const auto& c = Collaborators();
    std::set<std::int32_t> owned;
    for (const auto& character : c.characterRepository->GetCharacters()) {
        owned.insert(character->MstCharacterId());
    }
    for (const auto& mst : c.masterRepository->Characters()) {
        // insert both tests and marks: with 1 owned and 1, 2, 2 in the master list, 2 is created
        // once.
        if (owned.insert(mst->Id()).second) {
            c.characterRepository->CreateCharacter(mst->Id());
        }
    }
}

void DefaultAfterMigration::GrantCharacterVariants() {
    const auto& c = Collaborators();
    std::set<std::int32_t> owned;
    for (const auto& variant : c.characterRepository->GetCharacterVariants()) {
        owned.insert(variant->MstCharacterVariantId());
    }
    for (const auto& mst : c.masterRepository->CharacterVariants()) {
        // The cost is tested first, so that an id is marked as owned only when it is really
        // granted.
        if (mst->ActivationRequiredExp() == 0 && owned.insert(mst->Id()).second) {
            c.characterRepository->CreateCharacterVariant(mst->Id());
        }
    }
}

void DefaultAfterMigration::GrantStages() {
    const auto& c = Collaborators();
    std::set<std::int32_t> owned;
    for (const auto& stage : c.musicStageRepository->GetStages()) {
        owned.insert(stage->MstMusicStageId());
    }
    for (const auto& mst : c.masterRepository->MusicStages()) {
        // Stages that need stars are passed over here without being marked.
        if (mst->RequiredUserRank() == 0 && owned.insert(mst->Id()).second) {
            c.musicStageRepository->CreateStageAndVariants(mst->Id());
        }
    }
}

}  // namespace Velmora
