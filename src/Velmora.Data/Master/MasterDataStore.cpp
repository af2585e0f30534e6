/*
 * Builds the master data lists for one language from two JSON documents. Debug switches have to be
 * injected before LoadWithLanguage to have an effect, because sample stages are filtered during
 * the load. Texts are picked once, as the records are built, so another language needs another
 * load, which refills every list.
 */
#include "Velmora.Data/Master/MasterDataStore.h"

#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"
#include "Velmora.Domain/GameConst.h"
#include "Velmora.Domain/Master/MstCharacter.h"
#include "Velmora.Domain/Master/MstCharacterMessage.h"
#include "Velmora.Domain/Master/MstCharacterStageMessage.h"
#include "Velmora.Domain/Master/MstCharacterVariant.h"

namespace Velmora::Data {
namespace {

// Returns a reference to one of the arguments, so the result must not outlive them. English, and a
// value outside the enumeration, both end at the last line.
const std::string& InLanguage(Language lang, const std::string& jp, const std::string& zhtw, const std::string& en) {
    switch (lang) {
        case Language::Japanese:
            return jp;
        case Language::ChineseTraditional:
            return zhtw;
        case Language::English:
            break;
    }
    return en;
}

bool IsSampleStage(std::int32_t mstMusicStageId) {
    // The limit itself still counts as an ordinary stage; samples start one above it.
    return mstMusicStageId > GameConst::SampleMusicStageIdGreatherThan;
}

}  // namespace

MasterDataStore::MasterDataStore(Platform::ResourceFolder resources) : loader(std::move(resources)) {}

void MasterDataStore::Inject(std::shared_ptr<const IDebug> debugSwitches) {
    debug = std::move(debugSwitches);
}

void MasterDataStore::LoadWithLanguage(Velmora::Language language) {
    // Both documents are read before anything is replaced, so a bad one changes nothing.
    const auto characterData = loader.Load<MstCharacters>(CharactersPath);
    const auto stageData = loader.Load<MstMusicStages>(MusicStagesPath);
    // Without injected switches the sample stages are left out.
    const bool withSamples = debug && debug->IsEnableSampleMusicStage();

    lang = language;
    // Each list is emptied first, or a second load would add its entries after those of the
    // previous language.
    characters.clear();
    for (const auto& c : characterData.Characters) {
        characters.push_back(
            std::make_shared<MstCharacter>(c.id, InLanguage(lang, c.flavorTextJP, c.flavorTextZHTW, c.flavorTextEN)));
    }
    characterVariants.clear();
    for (const auto& v : characterData.CharacterVariants) {
        characterVariants.push_back(std::make_shared<MstCharacterVariant>(MstCharacterVariant::Fields{
            v.id, v.mstCharacterId, InLanguage(lang, v.nameJP, v.nameZHTW, v.nameEN), v.imagePath, v.iconPath,
            v.cutinAssetPath, v.activationRequiredExp, v.playingPresetId}));
    }
    characterMessages.clear();
    for (const auto& m : characterData.CharacterMessages) {
        characterMessages.push_back(std::make_shared<MstCharacterMessage>(
            m.mstCharacterId, m.rank, InLanguage(lang, m.messageJP, m.messageZHTW, m.messageEN)));
    }
    characterStageMessages.clear();
    for (const auto& m : characterData.CharacterStageMessages) {
        characterStageMessages.push_back(std::make_shared<MstCharacterStageMessage>(
            m.mstCharacterId, m.mstStageId, InLanguage(lang, m.messageJP, m.messageZHTW, m.messageEN)));
    }
    playingPresets.assign(characterData.PlayingPresets.begin(), characterData.PlayingPresets.end());
    musicStages.clear();
    for (const auto& stage : stageData.MusicStages) {
        if (withSamples || !IsSampleStage(stage->id)) {
            musicStages.push_back(stage);
        }
    }
    musicStageVariants.clear();
    for (const auto& variant : stageData.MusicStageVariants) {
        // Tests the id of the stage it belongs to, not the variant's own, so a hidden stage takes
        // its variants with it.
        if (withSamples || !IsSampleStage(variant->mstMusicStageId)) {
            musicStageVariants.push_back(variant);
        }
    }
}

}  // namespace Velmora::Data
