/*
 * Carries what the character select screen shows from a presenter to its view as read-only data.
 * Each object is filled once by its constructor and has no setters, so a changed selection or
 * ownership needs a newly built view model. The list holds shared pointers to const items, so a
 * view may keep one item after the view model is gone. The getters that return references point
 * into the object itself and are valid only while it lives.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectItems.h"

namespace Velmora::Presentation {

// One owned character as the screen shows it: its variants in master order, locked ones
// included, and the variant its element shows while collapsed.
class ICharacterSelectViewItem {
public:
    virtual ~ICharacterSelectViewItem() = default;
    virtual const CharacterSelectItem& CharacterDetail() const = 0;
    virtual const std::vector<CharacterVariantSelectItem>& Variants() const = 0;
    // The constructor stores this as given, with no range check, so whoever builds the item keeps
    // it valid for Variants().
    virtual int RepresentVariantIndex() const = 0;
};

class CharacterSelectViewItem final : public ICharacterSelectViewItem {
public:
    // The detail and the variants are taken by value and moved in, so passing temporaries copies
    // no list.
    CharacterSelectViewItem(CharacterSelectItem detail, std::vector<CharacterVariantSelectItem> variants,
                            int representVariantIndex)
        : detail_(std::move(detail)), variants_(std::move(variants)), representVariantIndex_(representVariantIndex) {}

    const CharacterSelectItem& CharacterDetail() const override { return detail_; }
    const std::vector<CharacterVariantSelectItem>& Variants() const override { return variants_; }
    int RepresentVariantIndex() const override { return representVariantIndex_; }

private:
    CharacterSelectItem detail_;
    std::vector<CharacterVariantSelectItem> variants_;
    int representVariantIndex_;
};

using CharacterSelectViewItems = std::vector<std::shared_ptr<const ICharacterSelectViewItem>>;

class ICharacterSelectViewModel {
public:
    virtual ~ICharacterSelectViewModel() = default;
    virtual bool EnableBackButton() const = 0;
    virtual bool EnableAchievementButton() const = 0;
    // An id, not a position in Items() like the index above.
    virtual int SelectedMstVariantId() const = 0;
    virtual const CharacterSelectViewItems& Items() const = 0;
};

class CharacterSelectViewModel final : public ICharacterSelectViewModel {
public:
    CharacterSelectViewModel(bool enableBackButton, bool enableAchievementButton, int selectedMstVariantId,
                             CharacterSelectViewItems items)
        : enableBackButton_(enableBackButton),
          enableAchievementButton_(enableAchievementButton),
          selectedMstVariantId_(selectedMstVariantId),
          items_(std::move(items)) {}

    bool EnableBackButton() const override { return enableBackButton_; }
    bool EnableAchievementButton() const override { return enableAchievementButton_; }
    int SelectedMstVariantId() const override { return selectedMstVariantId_; }
    const CharacterSelectViewItems& Items() const override { return items_; }

private:
    bool enableBackButton_;
    bool enableAchievementButton_;
    int selectedMstVariantId_;
    CharacterSelectViewItems items_;
};

// Holds its own strings, so it stays valid whatever happens to the source it was made from.
struct CharacterPortraitViewModel {
    std::string CharacterName;
    std::string PortraitAssetPath;
};

}  // namespace Velmora::Presentation
