#pragma once

#include <nlohmann/json.hpp>

#include "Simulation.h"

namespace VelmoraClock {

// A case's figures as one JSON object: its set-up, then the mean, 99th-percentile and largest
// error in ms, the mean signed error (clock minus heard), the drift at the end (mean signed
// error of the last second), and the largest error in the first second after the start and
// after each resume.
nlohmann::ordered_json Figures(const ClockCase& clockCase, const Measurement& measurement);

}  // namespace VelmoraClock
