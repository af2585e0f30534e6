/*
 * Changes the player's state in memory: the selected variant, the first-run progress, the unit
 * flag and the last release note seen. Progress moves one step per call and stops at Done. Nothing
 * here saves, so the caller must persist the user afterwards.
 */
#include "Velmora.Domain/Entities/User.h"

#include <utility>

namespace Velmora {

User::User(std::int32_t id, UserTutorialStatus tutorialStatus, std::int32_t selectedCharacterVariantId,
           bool unitCompleted, std::string checkedLatestReleaseNote)
    : id(id),
      tutorialStatus(tutorialStatus),
      selectedCharacterVariantId(selectedCharacterVariantId),
      unitCompleted(unitCompleted),
      checkedLatestReleaseNote(std::move(checkedLatestReleaseNote)) {}

void User::ChangeCharacter(std::int32_t mstCharacterVariantId) {
    selectedCharacterVariantId = mstCharacterVariantId;
}

void User::TutorialOnNext() {
    // Listed values return from inside the switch; an unlisted one, such as 3, drops out of it to
    // the reset below.
    switch (tutorialStatus) {
        case UserTutorialStatus::Prologue:
            tutorialStatus = UserTutorialStatus::CharacterSelect;
            return;
        case UserTutorialStatus::CharacterSelect:
            tutorialStatus = UserTutorialStatus::PlayingTutorial;
            return;
        case UserTutorialStatus::PlayingTutorial:
            tutorialStatus = UserTutorialStatus::Done;
            return;
        // Must return, not break: a break would reach the reset and send a finished player back to
        // Prologue.
        case UserTutorialStatus::Done:
            return;
    }
    // A value from a damaged or foreign save restarts the first-run flow.
    tutorialStatus = UserTutorialStatus::Prologue;
}

void User::UnitComplete() {
    // One-way and safe to repeat; no method of this class clears the flag.
    unitCompleted = true;
}

void User::MarkReleaseNote(std::string version) {
    checkedLatestReleaseNote = std::move(version);
}

}  // namespace Velmora
