/*
 * Formats a path as text: section 0, row 3 gives "(0, 3)".
 */
#include "UIKit/Collection/UIIndexPath.h"

#include <fmt/format.h>

namespace UIKit {

std::string UIIndexPath::ToString() const {
    return fmt::format("({}, {})", section_, row_);
}

}  // namespace UIKit
