/*
 * Creates the player under GameConst::UserId, the same id that SessionUseCase fetches as soon as
 * the migrations are done.
 */
#include "Velmora.Domain/UseCases/Session/CreateUserMigration.h"

#include "Velmora.Domain/GameConst.h"

namespace Velmora {

void CreateUserMigration::Migrate() {
    const auto& c = Collaborators();
    c.userRepository->CreateUser(GameConst::UserId, DefaultCharacterVariantId,
                                 c.releaseNoteRepository->GetLatestTitle());
}

}  // namespace Velmora
