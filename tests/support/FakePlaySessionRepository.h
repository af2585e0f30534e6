/*
 * Holds one play and its outcome in memory. Create starts a play from the ids and wipes the
 * outcome of the one before, and PutResult later stores the new outcome as a whole, which the
 * getters then return. Current is null until the first Create, and CurrentResult is null from each
 * Create until the next PutResult.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Velmora.Domain/Entities/IIdentifiable.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySession.h"
#include "support/FakeMaster.h"

namespace Velmora::Testing {

// Keeps the current play like the data layer's repository, with the preset from FakeMaster.
struct FakePlaySessionRepository final : IPlaySessionRepository {
    explicit FakePlaySessionRepository(std::shared_ptr<FakeMaster> master) : master(std::move(master)) {}
    std::shared_ptr<IPlaySession> Current() const override { return current; }
    std::shared_ptr<const IPlaySessionResult> CurrentResult() const override { return result; }
    const std::vector<PlaySessionResultUnlockedMusicStage>& UnlockedMusicStages() const override { return stages; }
    const std::vector<PlaySessionResultUnlockedCharacterVariant>& UnlockedCharacterVariants() const override {
        return variants;
    }
    bool UnitComplete() const override { return unitComplete; }
    std::shared_ptr<IPlaySession> Create(std::int32_t stageVariantId, std::int32_t characterVariantId,
                                         const FeverTimeInfo& fever, const RatingBaseScore& base) override {
        // The preset is found in two steps: the character variant's id leads to its record, and
        // that record's preset id leads to the preset. The variant has to be in the master,
        // because its preset id is read at once. The stage variant id is passed on without a
        // lookup.
        const auto variant = FirstWithId(master->characterVariants, characterVariantId);
        current = std::make_shared<PlaySession>(stageVariantId, characterVariantId, base,
                                                FirstWithId(master->presets, variant->PlayingPresetId()), 100, fever);
        // Cleared only after the new session has been built, so an exception while building it
        // leaves the earlier play and its result in place.
        result.reset();
        stages.clear();
        variants.clear();
        unitComplete = false;
        return current;
    }
    // Replaces all four parts together, so unlocks of an earlier result can't mix with this one.
    // The current session stays as it is.
    void PutResult(std::shared_ptr<const IPlaySessionResult> r, std::vector<PlaySessionResultUnlockedMusicStage> s,
                   std::vector<PlaySessionResultUnlockedCharacterVariant> v, bool complete) override {
        result = std::move(r);
        stages = std::move(s);
        variants = std::move(v);
        unitComplete = complete;
    }

    std::shared_ptr<FakeMaster> master;
    std::shared_ptr<IPlaySession> current;
    std::shared_ptr<const IPlaySessionResult> result;
    std::vector<PlaySessionResultUnlockedMusicStage> stages;
    std::vector<PlaySessionResultUnlockedCharacterVariant> variants;
    bool unitComplete = false;
};

}  // namespace Velmora::Testing
