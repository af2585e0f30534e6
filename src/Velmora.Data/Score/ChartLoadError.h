#pragma once

#include <stdexcept>
#include <string>

namespace Velmora::Data {

// A chart that cannot be played; the message names the chart and the problem.
class ChartLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Velmora::Data
