#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"

namespace Velmora {

// Needs an open session: every operation throws while there is no current user.
class TutorialUseCase final : public ITutorialUseCase {
public:
    explicit TutorialUseCase(std::shared_ptr<IUserRepository> userRepository)
        : userRepository(std::move(userRepository)) {}

    bool IsNeedPrologue() const override;
    bool IsNeedDisplayPlayingTutorial() const override;
    bool IsNeedCharacterSelect() const override;
    void DonePrologue() override;
    void DonePlayingTutorial() override;

private:
    User& CurrentUser() const;
    void Advance(UserTutorialStatus from);

    std::shared_ptr<IUserRepository> userRepository;
};

}  // namespace Velmora
