/*
 * Turns clicks on a cell's buttons into events and into calls on the view presenting it. Awake
 * subscribes the buttons, and a click then runs Select or TapAccessory, which tell the cell's own
 * listeners first and the presenting view second. A cell that no view presents still raises its
 * events.
 */
#include "UIKit/Collection/UICollectionViewCell.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "UIKit/Collection/UICollectionView.h"

namespace UIKit {

void UICollectionViewCell::DescribeFields(Platform::FieldTable<UICollectionViewCell>& table) {
    table.Field("accessoryButtons", &UICollectionViewCell::accessoryButtons);
}

void UICollectionViewCell::Awake() {
    // A second Awake would subscribe the buttons again, and one click would report twice.
    if (listening_) {
        return;
    }
    listening_ = true;
    selectionButton_ = GetComponent<Platform::Button>();
    if (selectionButton_ != nullptr) {
        Subscriptions() += selectionButton_->OnClick().Subscribe([this](const Foundation::Unit&) { Select(); });
    }
    for (Platform::Button* button : accessoryButtons) {
        if (button != nullptr) {
            identifiers_.push_back(button->Owner().Name());
            Listen(*button, identifiers_.size() - 1);
        }
    }
    // The cell is itself an ISelectable, so it must be skipped, or SetIsSelected would call itself
    // without end. The first other match wins.
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        auto* selectable = dynamic_cast<ISelectable*>(&Owner().ComponentAt(i));
        if (selectable != nullptr && selectable != this) {
            selectableImage_ = selectable;
            break;
        }
    }
}

void UICollectionViewCell::AddButton(Platform::Button& button, std::string identifier) {
    identifiers_.push_back(std::move(identifier));
    Listen(button, identifiers_.size() - 1);
}

// Captures the index, not a reference, because a later push_back can move the strings in
// identifiers_.
void UICollectionViewCell::Listen(Platform::Button& button, std::size_t identifierIndex) {
    Subscriptions() +=
        button.OnClick().Subscribe([this, identifierIndex](const Foundation::Unit&) { TapAccessory(identifierIndex); });
}

void UICollectionViewCell::SetIsSelected(bool selected) {
    if (selectableImage_ != nullptr) {
        selectableImage_->SetIsSelected(selected);
    }
    isSelected_ = selected;
}

// Only announces the click; isSelected_ changes through SetIsSelected alone.
void UICollectionViewCell::Select() {
    selectEvent_.OnNext();
    if (presenter_ != nullptr) {
        presenter_->CellSelected(*this);
    }
}

void UICollectionViewCell::TapAccessory(std::size_t identifierIndex) {
    // Copied: a listener may reuse or destroy the cell.
    const std::string identifier = identifiers_.at(identifierIndex);
    accessoryButtonEvent_.OnNext(identifier);
    if (presenter_ != nullptr) {
        presenter_->CellAccessoryTapped(*this, identifier);
    }
}

}  // namespace UIKit
