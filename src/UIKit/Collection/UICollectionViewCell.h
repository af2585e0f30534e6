#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Scene/FieldTable.h"
#include "UIKit/Collection/UIIndexPath.h"
#include "UIKit/ISelectable.h"
#include "UIKit/UIComponent.h"

namespace Platform {
class Button;
}

namespace UIKit {

class UICollectionView;

// One cell of a collection view, copied from the view's cell template and reused as rows scroll
// by. A button on the cell's own object selects it; each accessory button reports its
// identifier (a template's accessory buttons are identified by their object's name).
class UICollectionViewCell : public Platform::Reflected<UICollectionViewCell, UIComponent>, public ISelectable {
public:
    static constexpr std::string_view TypeName = "UICollectionViewCell";
    static void DescribeFields(Platform::FieldTable<UICollectionViewCell>& table);

    Foundation::IObservable<Foundation::Unit>& SelectEvent() { return selectEvent_; }
    Foundation::IObservable<std::string>& AccessoryButtonTapEvent() { return accessoryButtonEvent_; }

    bool IsSelected() const override { return isSelected_; }
    // Also shows it on another selectable part of the cell's object, if it has one.
    void SetIsSelected(bool selected) override;

    // Called when the cell leaves the visible range.
    virtual void DidEndDisplaying() {}

    // The row the cell shows while a view presents it.
    bool IsPresented() const { return presenter_ != nullptr; }
    UIIndexPath PresentedIndexPath() const { return presentedPath_; }

    std::vector<Platform::Button*> accessoryButtons;

protected:
    void Awake() override;
    // For cells that make their buttons in code: a click on `button` reports `identifier`.
    void AddButton(Platform::Button& button, std::string identifier);

private:
    friend class UICollectionView;

    // The view's own link: a plain pointer, so presenting a scrolled-in cell costs no
    // subscription (and no allocation).
    void PresentFor(UICollectionView& view, UIIndexPath path) {
        presenter_ = &view;
        presentedPath_ = path;
    }
    void EndPresenting() { presenter_ = nullptr; }
    void Listen(Platform::Button& button, std::size_t identifierIndex);
    void Select();
    void TapAccessory(std::size_t identifierIndex);

    Platform::Button* selectionButton_ = nullptr;
    ISelectable* selectableImage_ = nullptr;
    std::vector<std::string> identifiers_;
    bool isSelected_ = false;
    bool listening_ = false;
    UICollectionView* presenter_ = nullptr;
    UIIndexPath presentedPath_;
    Foundation::EventStream<Foundation::Unit> selectEvent_;
    Foundation::EventStream<std::string> accessoryButtonEvent_;
};

}  // namespace UIKit
