#pragma once

#include "Velmora.Domain/UseCases/Session/Migration.h"

namespace Velmora {

// Creates the player on the first start, with the latest release note counted as seen.
class CreateUserMigration final : public Migration {
public:
    static constexpr std::int32_t DefaultCharacterVariantId = 1;

    std::int32_t Id() const override { return 1; }
    void Migrate() override;
};

}  // namespace Velmora
