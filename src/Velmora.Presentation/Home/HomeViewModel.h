/*
 * Carries the home screen's data as a snapshot behind a read-only interface. The presenter fills a
 * HomeViewModel once through its constructor and hands it out as a pointer to const
 * IHomeViewModel, so screens depend on the getters alone.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectItems.h"

namespace Velmora::Presentation {

// What the home's root screen shows around the wheel, read-only to the screen.
class IHomeViewModel {
public:
    virtual ~IHomeViewModel() = default;
    virtual const std::string& CharacterName() const = 0;
    virtual std::int32_t TotalStarsCollected() const = 0;
    virtual const std::string& CharacterAssetPath() const = 0;
    // Strings and the list are returned by reference to avoid copying, so a caller must keep the
    // model alive while using them.
    virtual const std::vector<MusicStageSelectItem>& MusicSelectItems() const = 0;
    virtual std::int32_t TotalStarsAvailable() const = 0;
};

// Has no setters: a change in the data means building another model.
class HomeViewModel final : public IHomeViewModel {
public:
    // Strings and list are taken by value and moved into place, so a caller passing temporaries
    // pays for no extra copy.
    HomeViewModel(std::string characterName, std::int32_t totalStarsCollected, std::string characterAssetPath,
                  std::vector<MusicStageSelectItem> musicSelectItems, std::int32_t totalStarsAvailable)
        : characterName_(std::move(characterName)),
          totalStarsCollected_(totalStarsCollected),
          characterAssetPath_(std::move(characterAssetPath)),
          musicSelectItems_(std::move(musicSelectItems)),
          totalStarsAvailable_(totalStarsAvailable) {}

    const std::string& CharacterName() const override { return characterName_; }
    std::int32_t TotalStarsCollected() const override { return totalStarsCollected_; }
    const std::string& CharacterAssetPath() const override { return characterAssetPath_; }
    const std::vector<MusicStageSelectItem>& MusicSelectItems() const override { return musicSelectItems_; }
    std::int32_t TotalStarsAvailable() const override { return totalStarsAvailable_; }

private:
    std::string characterName_;
    std::int32_t totalStarsCollected_;
    std::string characterAssetPath_;
    std::vector<MusicStageSelectItem> musicSelectItems_;
    std::int32_t totalStarsAvailable_;
};

}  // namespace Velmora::Presentation
