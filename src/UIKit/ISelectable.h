#pragma once

namespace UIKit {

// Something shown as selected or not (a cell, an image that swaps its look).
class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool selected) = 0;
};

}  // namespace UIKit
