#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Entities/ICharacterVariantUnlockInfo.h"
#include "Velmora.Domain/Entities/IStageUnlockInfo.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/PlayResult/IPlayResult.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"

namespace Velmora {

// The result screen's data, from what the reward of the play left in the play session
// repository, and the two choices the player makes there.
class IPlayResultUseCase {
public:
    virtual ~IPlayResultUseCase() = default;
    virtual std::shared_ptr<const IPlayResult> GetPlayResult() const = 0;
    // In the order of the play's unlock list; an id missing from master data gives an info
    // without a stage.
    virtual std::vector<std::shared_ptr<const IStageUnlockInfo>> GetStageUnlockInfos() const = 0;
    virtual std::vector<std::shared_ptr<const ICharacterVariantUnlockInfo>> GetCharacterVariantUnlockInfo() const = 0;
    virtual bool IsCharacterCompleted() const = 0;
    // Only a variant this play unlocked; writes the user.
    virtual void ChangeToUnlockedCharacter(std::int32_t mstCharacterVariantId) = 0;
    // Stores the unit completion the reward set in memory.
    virtual void UpdateUserInfo() = 0;
};

class PlayResultUseCase final : public IPlayResultUseCase {
public:
    PlayResultUseCase(std::shared_ptr<const IMasterRepository> masterRepository,
                      std::shared_ptr<const IPlaySessionRepository> playSessionRepository,
                      std::shared_ptr<ICharacterRepository> characterRepository,
                      std::shared_ptr<IUserRepository> userRepository);

    std::shared_ptr<const IPlayResult> GetPlayResult() const override;
    std::vector<std::shared_ptr<const IStageUnlockInfo>> GetStageUnlockInfos() const override;
    std::vector<std::shared_ptr<const ICharacterVariantUnlockInfo>> GetCharacterVariantUnlockInfo() const override;
    bool IsCharacterCompleted() const override;
    void ChangeToUnlockedCharacter(std::int32_t mstCharacterVariantId) override;
    void UpdateUserInfo() override;

private:
    std::shared_ptr<User> CurrentUser() const;

    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<const IPlaySessionRepository> playSessionRepository;
    std::shared_ptr<ICharacterRepository> characterRepository;
    std::shared_ptr<IUserRepository> userRepository;
};

}  // namespace Velmora
