#pragma once

#include <memory>
#include <string_view>

#include "Velmora.Data/Master/LocalResourceDataStore.h"
#include "Velmora.Domain/Entities/Language.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"
#include "Velmora.Domain/Score/IDebug.h"

namespace Velmora::Data {

// Loads the two master resources once per start of the game and serves them in one language.
// The lists are empty until LoadWithLanguage has run; a new load replaces them all.
class MasterDataStore final : public IMasterRepository {
public:
    static constexpr std::string_view CharactersPath = "Masters/MstCharacters";
    static constexpr std::string_view MusicStagesPath = "Masters/MstMusicStages";

    explicit MasterDataStore(Platform::ResourceFolder resources);

    // Without it, sample stages stay hidden as with NoDebug.
    void Inject(std::shared_ptr<const IDebug> debugSwitches);

    // Throws an error naming the resource when one is missing or not valid master data; the
    // lists loaded before stay as they were.
    void LoadWithLanguage(Velmora::Language lang);
    Velmora::Language LoadedLanguage() const { return lang; }

    const std::vector<std::shared_ptr<const IMstCharacter>>& Characters() const override { return characters; }
    const std::vector<std::shared_ptr<const IMstCharacterVariant>>& CharacterVariants() const override {
        return characterVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterMessage>>& CharacterMessages() const override {
        return characterMessages;
    }
    const std::vector<std::shared_ptr<const IMstPlayingPreset>>& PlayingPresets() const override {
        return playingPresets;
    }
    const std::vector<std::shared_ptr<const IMstMusicStage>>& MusicStages() const override { return musicStages; }
    const std::vector<std::shared_ptr<const IMstMusicStageVariant>>& MusicStageVariants() const override {
        return musicStageVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterStageMessage>>& CharacterStageMessages() const override {
        return characterStageMessages;
    }

private:
    LocalResourceDataStore loader;
    Velmora::Language lang = Velmora::Language::English;
    std::shared_ptr<const IDebug> debug;
    std::vector<std::shared_ptr<const IMstCharacter>> characters;
    std::vector<std::shared_ptr<const IMstCharacterVariant>> characterVariants;
    std::vector<std::shared_ptr<const IMstCharacterMessage>> characterMessages;
    std::vector<std::shared_ptr<const IMstPlayingPreset>> playingPresets;
    std::vector<std::shared_ptr<const IMstMusicStage>> musicStages;
    std::vector<std::shared_ptr<const IMstMusicStageVariant>> musicStageVariants;
    std::vector<std::shared_ptr<const IMstCharacterStageMessage>> characterStageMessages;
};

}  // namespace Velmora::Data
