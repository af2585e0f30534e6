/*
 * Holds the player's record in memory as plain fields behind getters and setters, which store
 * values without checking them; the save's reader and writer go through these.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Velmora.Data/DataStore/IMutableIdentifiable.h"
#include "Velmora.Domain/Entities/UserTutorialStatus.h"

namespace Velmora::Data {

// The player's own record (one, id 1). A release note that was never recorded is stored as null.
class UserData final : public IMutableIdentifiable {
public:
    std::int32_t Id() const override { return id; }
    void SetId(std::int32_t value) override { id = value; }
    UserTutorialStatus TutorialStatus() const { return tutorialStatus; }
    void SetTutorialStatus(UserTutorialStatus value) { tutorialStatus = value; }
    std::int32_t SelectedCharacterVariantId() const { return selectedCharacterVariantId; }
    void SetSelectedCharacterVariantId(std::int32_t value) { selectedCharacterVariantId = value; }
    bool UnitCompleted() const { return unitCompleted; }
    void SetUnitCompleted(bool value) { unitCompleted = value; }
    // Returns a reference into the record, so a later set changes what the caller sees.
    const std::optional<std::string>& CheckedLatestReleaseNote() const { return checkedLatestReleaseNote; }
    void SetCheckedLatestReleaseNote(std::optional<std::string> value) { checkedLatestReleaseNote = std::move(value); }

private:
    // These defaults are what ReadUser keeps for members a save lacks, so changing one changes how
    // such saves load. The default status must stay among the values the reader accepts.
    std::int32_t id = 0;
    UserTutorialStatus tutorialStatus = UserTutorialStatus::Prologue;
    std::int32_t selectedCharacterVariantId = 0;
    bool unitCompleted = false;
    std::optional<std::string> checkedLatestReleaseNote;
};

}  // namespace Velmora::Data
