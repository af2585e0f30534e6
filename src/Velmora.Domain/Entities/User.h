#pragma once

#include <cstdint>
#include <string>

#include "Velmora.Domain/Entities/IIdentifiable.h"
#include "Velmora.Domain/Entities/UserTutorialStatus.h"

namespace Velmora {

// The player. The one entity that is shared: the user repository hands the same object to every
// use case, so a change made by one is seen by the next.
class User final : public IIdentifiable {
public:
    User(std::int32_t id, UserTutorialStatus tutorialStatus, std::int32_t selectedCharacterVariantId,
         bool unitCompleted, std::string checkedLatestReleaseNote);

    std::int32_t Id() const override { return id; }
    UserTutorialStatus TutorialStatus() const { return tutorialStatus; }
    std::int32_t SelectedCharacterVariantId() const { return selectedCharacterVariantId; }
    bool UnitCompleted() const { return unitCompleted; }
    const std::string& CheckedLatestReleaseNote() const { return checkedLatestReleaseNote; }
    bool IsTutorialDone() const { return tutorialStatus == UserTutorialStatus::Done; }

    // No ownership check here: the selection screens only offer owned variants.
    void ChangeCharacter(std::int32_t mstCharacterVariantId);
    void TutorialOnNext();
    void UnitComplete();
    void MarkReleaseNote(std::string version);

private:
    std::int32_t id;
    UserTutorialStatus tutorialStatus;
    std::int32_t selectedCharacterVariantId;
    bool unitCompleted;
    std::string checkedLatestReleaseNote;
};

}  // namespace Velmora
