#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/Score/IScoreRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IUserExpHelper.h"

namespace Velmora {

class PlaySessionUseCase final : public IPlaySessionUseCase {
public:
    struct Collaborators {
        std::shared_ptr<IPlaySessionRepository> playSessionRepository;
        std::shared_ptr<const IMasterRepository> masterRepository;
        std::shared_ptr<IUserRepository> userRepository;
        std::shared_ptr<IScoreRepository> scoreRepository;
        std::shared_ptr<ICharacterRepository> characterRepository;
        std::shared_ptr<IMusicStageRepository> musicStageRepository;
        std::shared_ptr<const IUserExpHelper> userExpHelper;
        std::shared_ptr<IAnalytics> analytics;
        // The engine's debug log; the domain does not know it. May be empty.
        std::function<void(std::string_view)> warningLog;
    };

    explicit PlaySessionUseCase(Collaborators collaborators);

    std::shared_ptr<IPlaySession> Create(std::int32_t mstMusicStageVariantId) override;
    // Fails before anything is changed when the played character or the played difficulty is
    // not owned, when there is no current play, or when the play ended in a game over.
    std::shared_ptr<const IPlaySessionResult> FinishAndReward() override;
    std::shared_ptr<IPlaySession> Retry() override;

private:
    std::shared_ptr<IPlaySession> CreateSession(std::int32_t mstMusicStageVariantId);
    std::shared_ptr<const IPlaySessionResult> CalculateResult(const IPlaySession& session, const ICharacter& character,
                                                              const IMusicStageVariant& variant) const;
    std::vector<PlaySessionResultUnlockedCharacterVariant> CharacterVariantUnlocks(const ICharacter& character) const;
    std::vector<PlaySessionResultUnlockedMusicStage> StageUnlocks() const;
    bool IsUnitComplete() const;

    Collaborators c;
};

}  // namespace Velmora
