#pragma once

#include <string_view>

namespace Velmora::Presentation {

// What a button with a sound identifier plays through when clicked.
class IUISoundPlayable {
public:
    virtual ~IUISoundPlayable() = default;
    virtual void UISoundPlay(std::string_view soundIdentifier) = 0;
};

}  // namespace Velmora::Presentation
