/*
 * Coordinates the opening and deletion of the save, with the repositories doing the storage work
 * and the injector supplying the migrations with what they need.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Velmora.Domain/Repositories/ISessionRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Domain/UseCases/Session/Migration.h"

namespace Velmora {

class SessionUseCase final : public ISessionUseCase {
public:
    using MigrationList = std::vector<std::unique_ptr<Migration>>;

    // The migrations of this version of the game: CreateUserMigration.
    static MigrationList RegisteredMigrations();

    // The list of migrations comes from a function, so a caller can pass a different set; left
    // out, it is RegisteredMigrations.
    SessionUseCase(std::shared_ptr<ISessionRepository> sessionRepository,
                   std::shared_ptr<IUserRepository> userRepository, std::shared_ptr<IMigrationInjector> injector,
                   std::function<MigrationList()> registered = RegisteredMigrations);

    void CreateSession() override;
    void DestroySessionCompletely() override;

private:
    void Migrate();

    std::shared_ptr<ISessionRepository> sessionRepository;
    std::shared_ptr<IUserRepository> userRepository;
    std::shared_ptr<IMigrationInjector> injector;
    // Called anew for each opening, because the returned list owns its migrations and is discarded
    // afterwards.
    std::function<MigrationList()> registered;
};

}  // namespace Velmora
