#pragma once

#include <vector>

#include "Velmora.Presentation/Play/Input/IInputViewDelegate.h"

namespace Velmora::Presentation {

class InputView;

// Keeps the pointers that are down (`touchIds`) and tells its delegate, the input presenter, what
// they do: a finger keeps its lane and neighbours from its press until it lifts, and moving onto
// another lane area is a change of press, not a new one.
class InputViewController {
public:
    explicit InputViewController(IInputViewDelegate& delegate);

    // Registers the four handlers on the view; the view must outlive this controller's use.
    void Bind(InputView& view);

    void OnPointerDown(const InputPointer& pointer);
    void OnPointerUp(const InputPointer& pointer);
    void OnPointerEnter(const InputPointer& pointer);
    void OnFlickUp(const InputPointer& pointer);

    const std::vector<InputPointer>& TouchIds() const { return touchIds_; }

private:
    InputPointer* Find(int id);

    IInputViewDelegate& delegate_;
    std::vector<InputPointer> touchIds_;
};

}  // namespace Velmora::Presentation
