#pragma once

#include <cstdint>

#include "Velmora.Data/DataStore/IMutableIdentifiable.h"

namespace Velmora::Data {

// A data migration that has been applied; the id is the migration's number.
class MigrationData final : public IMutableIdentifiable {
public:
    MigrationData() = default;
    explicit MigrationData(std::int32_t id) : id(id) {}

    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }

private:
    std::int32_t id = 0;
};

}  // namespace Velmora::Data
