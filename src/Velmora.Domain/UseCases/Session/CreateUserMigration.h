#pragma once

#include "Velmora.Domain/UseCases/Session/Migration.h"

namespace Velmora {

// Creates the player on the first start, with the latest release note counted as seen.
class CreateUserMigration final : public Migration {
public:
    static constexpr std::int32_t DefaultCharacterVariantId = 1;
    // Recorded in every save that has a player; the save's check relies on it.
    static constexpr std::int32_t MigrationId = 1;

    std::int32_t Id() const override { return MigrationId; }
    void Migrate() override;
};

}  // namespace Velmora
