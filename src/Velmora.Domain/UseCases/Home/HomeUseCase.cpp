/*
 * Answers the home screen's questions about star totals, the selected character and unread release
 * notes. Star figures come straight from the experience helper, while the character and the
 * release-note state start from the current user, whose absence is an error. MarkReleaseNote is
 * the only method that writes; it clears the condition that IsNeedShowReleaseNote tests.
 */
#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Velmora {

HomeUseCase::HomeUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                         std::shared_ptr<IUserRepository> userRepository,
                         std::shared_ptr<const IUserExpHelper> userExpHelper,
                         std::shared_ptr<IReleaseNoteRepository> releaseNoteRepository)
    : masterRepository(std::move(masterRepository)),
      userRepository(std::move(userRepository)),
      userExpHelper(std::move(userExpHelper)),
      releaseNoteRepository(std::move(releaseNoteRepository)) {}

std::shared_ptr<User> HomeUseCase::CurrentUser() const {
    auto user = userRepository->GetCurrentUser();
    if (!user) {
        throw std::logic_error("no current user");
    }
    return user;
}

std::int32_t HomeUseCase::GetTotalStarsCollected() const {
    return userExpHelper->CurrentUserExp();
}

std::int32_t HomeUseCase::TotalStarsAvailable() const {
    return userExpHelper->TotalExpAvailable();
}

// Resolves the id stored in the user against the master data, so a saved id whose variant has left
// the master data ends in the exception rather than in a null result.
std::shared_ptr<const IMstCharacterVariant> HomeUseCase::GetCurrentSelectCharacter() const {
    const auto id = CurrentUser()->SelectedCharacterVariantId();
    auto variant = FirstWithId(masterRepository->CharacterVariants(), id);
    if (!variant) {
        throw std::runtime_error("character variant not found : " + std::to_string(id));
    }
    return variant;
}

// Compares titles for inequality only, with no notion of newer or older: a changed title counts as
// unread.
bool HomeUseCase::IsNeedShowReleaseNote() const {
    return releaseNoteRepository->GetLatestTitle() != CurrentUser()->CheckedLatestReleaseNote();
}

void HomeUseCase::MarkReleaseNote() {
    // Read once, so the title that is compared is also the one that is stored.
    const auto latest = releaseNoteRepository->GetLatestTitle();
    const auto user = CurrentUser();
    if (latest == user->CheckedLatestReleaseNote()) {
        return;
    }
    user->MarkReleaseNote(latest);
    userRepository->UpdateUser(*user);
}

std::vector<ReleaseNote> HomeUseCase::GetAllReleaseNote() const {
    return releaseNoteRepository->GetAll();
}

}  // namespace Velmora
