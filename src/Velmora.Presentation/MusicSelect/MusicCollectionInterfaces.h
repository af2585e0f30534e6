#pragma once

namespace Velmora::Presentation {

class MusicCollectionCell;

// The wheel's data, by real list index (0 … count − 1).
class IMusicCollectionViewDataSource {
public:
    virtual ~IMusicCollectionViewDataSource() = default;
    virtual int NumberOfItems() = 0;
    virtual int SelectedIndex() = 0;
    virtual MusicCollectionCell& CellForItemAtIndex(int index) = 0;
};

class IMusicCollectionViewDelegate {
public:
    virtual ~IMusicCollectionViewDelegate() = default;
    virtual void DidSelectItemAtIndex(int index) = 0;
};

// A cell tells the wheel it was tapped, by its virtual index.
class IMusicCollectionCellDelegate {
public:
    virtual ~IMusicCollectionCellDelegate() = default;
    virtual void OnTap(int index) = 0;
};

}  // namespace Velmora::Presentation
