#pragma once

#include "Platform/Scene/Transform.h"

#include <cstdint>

namespace Platform {

// One count for everything a canvas draws: graphics, groups and masks bump it when they
// change, transforms and the object tree count their own changes, and a canvas rebuilds its
// draw list only when the sum moved.
class UIVersion {
public:
    static std::uint64_t Current() { return value_ + Transform::ChangeCount(); }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace Platform
