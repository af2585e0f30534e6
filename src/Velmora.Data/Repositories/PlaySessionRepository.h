/*
 * Declares the holder of one play at a time, shared by those who start it, run it and show its
 * result. Create must come before PutResult, because it wipes the result, the unlock lists and the
 * completion flag.
 */
#pragma once

#include <memory>

#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"

namespace Velmora::Data {

class PlaySessionRepository final : public IPlaySessionRepository {
public:
    explicit PlaySessionRepository(std::shared_ptr<const IMasterRepository> masterRepository);

    // Null until the first successful Create; afterwards the same object that Create returned.
    std::shared_ptr<IPlaySession> Current() const override { return current; }
    // Null from Create until PutResult, which tells a running play from one with a result.
    std::shared_ptr<const IPlaySessionResult> CurrentResult() const override { return currentResult; }
    // Refers to the member itself, so the content seen through it changes with the next Create or
    // PutResult; copy the list to keep it longer.
    const std::vector<PlaySessionResultUnlockedMusicStage>& UnlockedMusicStages() const override {
        return unlockedMusicStages;
    }
    const std::vector<PlaySessionResultUnlockedCharacterVariant>& UnlockedCharacterVariants() const override {
        return unlockedCharacterVariants;
    }
    bool UnitComplete() const override { return unitComplete; }

    // Fails, leaving the current play as it was, when the character variant or its playing
    // preset is not in master data: a play without a preset could not be scored.
    std::shared_ptr<IPlaySession> Create(std::int32_t mstMusicStageVariantId, std::int32_t mstCharacterVariantId,
                                         const FeverTimeInfo& feverTime, const RatingBaseScore& baseScore) override;
    // Takes its arguments by value and moves them into the members, so a caller can move its lists
    // in without a copy.
    void PutResult(std::shared_ptr<const IPlaySessionResult> result,
                   std::vector<PlaySessionResultUnlockedMusicStage> unlockedMusicStages,
                   std::vector<PlaySessionResultUnlockedCharacterVariant> unlockedCharacterVariants,
                   bool unitComplete) override;

private:
    std::shared_ptr<const IMasterRepository> masterRepository;
    std::shared_ptr<IPlaySession> current;
    std::shared_ptr<const IPlaySessionResult> currentResult;
    std::vector<PlaySessionResultUnlockedMusicStage> unlockedMusicStages;
    std::vector<PlaySessionResultUnlockedCharacterVariant> unlockedCharacterVariants;
    // False before the first result and again after each Create.
    bool unitComplete = false;
};

}  // namespace Velmora::Data
