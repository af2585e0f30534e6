/*
 * Declares the home screen's use case, which combines master data, the user, the experience helper
 * and release notes without caching any of them. Showing and marking release notes are separate
 * calls, so the notice stays due until MarkReleaseNote runs.
 */
#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IReleaseNoteRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IUserExpHelper.h"

namespace Velmora {

class HomeUseCase {
public:
    HomeUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                std::shared_ptr<IUserRepository> userRepository, std::shared_ptr<const IUserExpHelper> userExpHelper,
                std::shared_ptr<IReleaseNoteRepository> releaseNoteRepository);

    // Stars are the user's experience under another name: this returns the helper's current
    // experience, and the next method its available total.
    std::int32_t GetTotalStarsCollected() const;
    std::int32_t TotalStarsAvailable() const;
    // Fails when the selected variant is not in master data.
    std::shared_ptr<const IMstCharacterVariant> GetCurrentSelectCharacter() const;
    bool IsNeedShowReleaseNote() const;
    // Writes the user only when there is something new to mark.
    void MarkReleaseNote();
    std::vector<ReleaseNote> GetAllReleaseNote() const;

private:
    // Throws std::logic_error instead of returning null.
    std::shared_ptr<User> CurrentUser() const;

    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<IUserRepository> userRepository;
    std::shared_ptr<const IUserExpHelper> userExpHelper;
    std::shared_ptr<IReleaseNoteRepository> releaseNoteRepository;
};

}  // namespace Velmora
