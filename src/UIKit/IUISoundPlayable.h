#pragma once

#include <string_view>

namespace UIKit {

// The UI's sounds by identifier; the game's sound manager plays them.
class IUISoundPlayable {
public:
    virtual ~IUISoundPlayable() = default;
    virtual void UISoundPlay(std::string_view soundIdentifier) = 0;
};

}  // namespace UIKit
