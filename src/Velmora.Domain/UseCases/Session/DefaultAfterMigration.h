#pragma once

#include "Velmora.Domain/UseCases/Session/Migration.h"

namespace Velmora {

// Runs at every opening and is never recorded: grants whatever the master data gives for free
// (every character, the variants that need no experience, the stages that need no stars), so
// content added by an update reaches existing players at their next start.
class DefaultAfterMigration final : public Migration {
public:
    std::int32_t Id() const override { return 0; }
    void Migrate() override;

private:
    void GrantCharacters();
    void GrantCharacterVariants();
    void GrantStages();
};

}  // namespace Velmora
