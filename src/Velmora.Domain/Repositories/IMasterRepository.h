#pragma once

#include <memory>
#include <vector>

#include "Velmora.Domain/Master/IMstCharacter.h"
#include "Velmora.Domain/Master/IMstCharacterMessage.h"
#include "Velmora.Domain/Master/IMstCharacterStageMessage.h"
#include "Velmora.Domain/Master/IMstCharacterVariant.h"
#include "Velmora.Domain/Master/IMstMusicStage.h"
#include "Velmora.Domain/Master/IMstMusicStageVariant.h"
#include "Velmora.Domain/Master/IMstPlayingPreset.h"

namespace Velmora {

// The fixed content of the game in the loaded language, each list in the order of its
// resource. Look-ups by id take the first element with that id (FirstWithId).
class IMasterRepository {
public:
    virtual ~IMasterRepository() = default;
    virtual const std::vector<std::shared_ptr<const IMstCharacter>>& Characters() const = 0;
    virtual const std::vector<std::shared_ptr<const IMstCharacterVariant>>& CharacterVariants() const = 0;
    virtual const std::vector<std::shared_ptr<const IMstCharacterMessage>>& CharacterMessages() const = 0;
    virtual const std::vector<std::shared_ptr<const IMstPlayingPreset>>& PlayingPresets() const = 0;
    virtual const std::vector<std::shared_ptr<const IMstMusicStage>>& MusicStages() const = 0;
    virtual const std::vector<std::shared_ptr<const IMstMusicStageVariant>>& MusicStageVariants() const = 0;
    virtual const std::vector<std::shared_ptr<const IMstCharacterStageMessage>>& CharacterStageMessages() const = 0;
};

}  // namespace Velmora
