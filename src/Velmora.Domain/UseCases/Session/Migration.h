#pragma once

#include <cstdint>
#include <memory>

#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"

namespace Velmora {

// What a migration works with; handed in after the migration is made, the way the
// dependency-injection container fills an object.
struct MigrationCollaborators {
    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<IUserRepository> userRepository;
    std::shared_ptr<ICharacterRepository> characterRepository;
    std::shared_ptr<IMusicStageRepository> musicStageRepository;
    std::shared_ptr<IReleaseNoteRepository> releaseNoteRepository;
};

// One change to the stored progress, made once and recorded by its id in the save file.
class Migration {
public:
    virtual ~Migration() = default;
    virtual std::int32_t Id() const = 0;
    virtual void Migrate() = 0;

    void Inject(MigrationCollaborators collaborators) { c = std::move(collaborators); }

protected:
    const MigrationCollaborators& Collaborators() const { return c; }

private:
    MigrationCollaborators c;
};

// Fills migrations with their collaborators; the stand-in for the container's injection.
class IMigrationInjector {
public:
    virtual ~IMigrationInjector() = default;
    virtual void Inject(Migration& migration) = 0;
};

class MigrationInjector final : public IMigrationInjector {
public:
    explicit MigrationInjector(MigrationCollaborators collaborators) : collaborators(std::move(collaborators)) {}
    void Inject(Migration& migration) override { migration.Inject(collaborators); }

private:
    MigrationCollaborators collaborators;
};

}  // namespace Velmora
