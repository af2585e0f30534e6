#pragma once

#include "Velmora.Presentation/Play/Input/InputPointer.h"

namespace Velmora::Presentation {

// What the lane areas, the keyboard and controllers report: fingers going down, moving onto
// another lane, lifting and flicking.
class IInputViewDelegate {
public:
    virtual ~IInputViewDelegate() = default;
    virtual void StartPress(const InputPointer& inputPointer) = 0;
    virtual void ChangePress(const InputPointer& from, const InputPointer& to) = 0;
    virtual void EndPress(const InputPointer& inputPointer) = 0;
    virtual void FlickUp(const InputPointer& inputPointer) = 0;
    virtual void FlickLeft(int index) = 0;
    virtual void FlickRight(int index) = 0;
};

}  // namespace Velmora::Presentation
