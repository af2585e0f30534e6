#pragma once

#include <string>

#include "UIKit/Collection/UIIndexPath.h"

namespace UIKit {

class UICollectionView;

// Told of taps on the presented cells: on the cell itself, or on one of its accessory buttons
// (the identifier the cell gave that button).
class IUICollectionViewDelegate {
public:
    virtual ~IUICollectionViewDelegate() = default;
    virtual void DidSelectRowAtIndexPath(UICollectionView& view, UIIndexPath indexPath) = 0;
    virtual void AccessoryButtonTappedForRowWith(UICollectionView& view, UIIndexPath indexPath,
                                                 const std::string& identifier) = 0;
};

}  // namespace UIKit
