#include "Velmora.Domain/UseCases/Tutorial/TutorialUseCase.h"

#include <stdexcept>

namespace Velmora {
namespace {

std::int32_t ValueOf(const User& user) {
    return static_cast<std::int32_t>(user.TutorialStatus());
}

}  // namespace

User& TutorialUseCase::CurrentUser() const {
    const auto user = userRepository->GetCurrentUser();
    if (!user) {
        throw std::logic_error("no current user: the session is not open");
    }
    return *user;
}

// The comparisons are on the stored value, so that a value no status has counts as the
// beginning of the flow (below Prologue) or as past it.
bool TutorialUseCase::IsNeedPrologue() const {
    return ValueOf(CurrentUser()) <= 0;
}

bool TutorialUseCase::IsNeedDisplayPlayingTutorial() const {
    return ValueOf(CurrentUser()) < 3;
}

bool TutorialUseCase::IsNeedCharacterSelect() const {
    return ValueOf(CurrentUser()) < 2;
}

void TutorialUseCase::DonePrologue() {
    Advance(UserTutorialStatus::Prologue);
}

void TutorialUseCase::DonePlayingTutorial() {
    Advance(UserTutorialStatus::PlayingTutorial);
}

void TutorialUseCase::Advance(UserTutorialStatus from) {
    auto& user = CurrentUser();
    if (user.TutorialStatus() != from) {
        return;
    }
    user.TutorialOnNext();
    userRepository->UpdateUser(user);
}

}  // namespace Velmora
