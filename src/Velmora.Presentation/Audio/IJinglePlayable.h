#pragma once

#include <functional>

namespace Velmora::Presentation {

class IJinglePlayable {
public:
    virtual ~IJinglePlayable() = default;
    // `completion` is called once, when the jingle has been heard to its end.
    virtual void PlayGameClear(std::function<void()> completion) = 0;
};

}  // namespace Velmora::Presentation
