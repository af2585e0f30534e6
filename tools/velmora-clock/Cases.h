#pragma once

#include <string>
#include <vector>

#include "Simulation.h"

namespace VelmoraClock {

struct NamedCase {
    ClockCase clockCase;
    std::string what;
};

// The cases that matter to a player, by name.
const std::vector<NamedCase>& Cases();

}  // namespace VelmoraClock
