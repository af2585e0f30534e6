/*
 * Opens a session in a fixed order: open the save, check it, migrate it, fetch the user. The
 * migration step runs what the save has not recorded yet, then the free grants. An exception in
 * one step keeps the later ones from running.
 */
#include "Velmora.Domain/UseCases/Session/SessionUseCase.h"

#include <algorithm>

#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/UseCases/Session/CreateUserMigration.h"
#include "Velmora.Domain/UseCases/Session/DefaultAfterMigration.h"

namespace Velmora {

SessionUseCase::MigrationList SessionUseCase::RegisteredMigrations() {
    MigrationList migrations;
    migrations.push_back(std::make_unique<CreateUserMigration>());
    return migrations;
}

SessionUseCase::SessionUseCase(std::shared_ptr<ISessionRepository> sessionRepository,
                               std::shared_ptr<IUserRepository> userRepository,
                               std::shared_ptr<IMigrationInjector> injector, std::function<MigrationList()> registered)
    : sessionRepository(std::move(sessionRepository)),
      userRepository(std::move(userRepository)),
      injector(std::move(injector)),
      registered(std::move(registered)) {}

void SessionUseCase::CreateSession() {
    sessionRepository->CreateSession();
    // Before any migration runs on it: a damaged save must be refused as it is, not half-mended.
    sessionRepository->CheckSession();
    Migrate();
    // Has to follow Migrate: on a first start the user is created there.
    userRepository->FetchUser(GameConst::UserId);
}

void SessionUseCase::DestroySessionCompletely() {
    sessionRepository->DestroySessionCompletely();
}

void SessionUseCase::Migrate() {
    const auto applied = sessionRepository->GetMigratedList();
    auto pending = registered();
    // With 1 recorded and 1 and 2 registered, only 2 stays pending.
    std::erase_if(pending, [&](const auto& migration) {
        return std::find(applied.begin(), applied.end(), migration->Id()) != applied.end();
    });
    // Ascending ids let a migration build on those numbered below it, whatever the order of
    // registration.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    // Migrate reads its collaborators, so they are filled in before the transaction begins.
    for (const auto& migration : pending) {
        injector->Inject(*migration);
    }
    DefaultAfterMigration defaults;
    injector->Inject(defaults);

    // One transaction, so the file is written once whatever ran.
    sessionRepository->GetTransaction().Do([&] {
        for (const auto& migration : pending) {
            migration->Migrate();
            sessionRepository->CreateMigration(migration->Id());
        }
        // Comes last, so that the grants see the player and the progress the migrations have just
        // made.
        defaults.Migrate();
    });
}

}  // namespace Velmora
