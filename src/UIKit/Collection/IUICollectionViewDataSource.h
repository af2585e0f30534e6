#pragma once

#include "UIKit/Collection/UIIndexPath.h"

namespace UIKit {

class UICollectionView;
class UICollectionViewCell;

// What a collection view shows: how many items, and a filled cell for each one it presents.
// CellForItemAtIndexPath takes its cell from view.DequeueReusableCell and sets every part of
// it, selection included, since reused cells keep what they last showed.
class IUICollectionViewDataSource {
public:
    virtual ~IUICollectionViewDataSource() = default;
    virtual int NumberOfItemsInSection(UICollectionView& view, int section) = 0;
    virtual UICollectionViewCell* CellForItemAtIndexPath(UICollectionView& view, UIIndexPath indexPath) = 0;
};

}  // namespace UIKit
