#pragma once

#include <stdexcept>

namespace UIKit {

// A feature the framework names but does not offer; the game's error handler tells the
// player it is coming rather than that something broke.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace UIKit
