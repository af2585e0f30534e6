#pragma once

#include <stdexcept>
#include <string>

namespace Velmora::Data {

// Master content that cannot be read; the message names the resource and what is wrong.
class MasterFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Velmora::Data
