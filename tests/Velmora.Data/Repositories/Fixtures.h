/*
 * Supplies the two things a repository test needs: master data put together in code, and an
 * encrypted save in a scratch directory. FakeMaster is filled through chained calls and handed
 * over as an IMasterRepository, whose getters return its live lists. SaveFixture builds stores
 * over one directory and one counting file, so a test can reopen the save, count the writes or
 * read the decrypted text.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SFStorage/ActualFile.h"
#include "SFStorage/AesEncrypter.h"
#include "SFStorage/ScratchDirectory.h"
#include "Velmora.Data/DataStore/CountingFile.h"
#include "Velmora.Data/DataStore/FileDataStore.h"
#include "Velmora.Data/Master/MstCharacters.h"
#include "Velmora.Data/Master/MstMusicStages.h"
#include "Velmora.Domain/Master/MstCharacter.h"
#include "Velmora.Domain/Master/MstCharacterVariant.h"
#include "Velmora.Domain/Repositories/IMasterRepository.h"

namespace Velmora::Data::Testing {

// Master data built in the test, so each test shows exactly the content it depends on.
class FakeMaster final : public IMasterRepository {
public:
    // Returns the object itself, as the other adding methods do, so a test can write its content
    // as one chain. Ids are not checked for duplicates, and records keep the order of the calls.
    FakeMaster& Character(std::int32_t id) {
        characters.push_back(std::make_shared<MstCharacter>(id, "flavor"));
        return *this;
    }
    FakeMaster& CharacterVariant(std::int32_t id, std::int32_t mstCharacterId, std::int32_t requiredExp = 0) {
        MstCharacterVariant::Fields fields;
        fields.id = id;
        fields.mstCharacterId = mstCharacterId;
        fields.name = "variant " + std::to_string(id);
        fields.activationRequiredExp = requiredExp;
        // Fixed at 1, although PlayingPresets() is always empty here, so looking up the preset of
        // such a variant finds nothing.
        fields.playingPresetId = 1;
        characterVariants.push_back(std::make_shared<MstCharacterVariant>(fields));
        return *this;
    }
    FakeMaster& Stage(std::int32_t id, std::int32_t requiredUserRank = 0) {
        auto stage = std::make_shared<MstMusicStageData>();
        stage->id = id;
        stage->name = "stage " + std::to_string(id);
        stage->requiredUserRank = requiredUserRank;
        musicStages.push_back(stage);
        return *this;
    }
    // Does not check that the stage exists, so a variant may be added before its stage or without
    // one.
    FakeMaster& StageVariant(std::int32_t id, std::int32_t mstMusicStageId, GameDifficulty difficulty) {
        auto variant = std::make_shared<MstMusicStageVariantData>();
        variant->id = id;
        variant->mstMusicStageId = mstMusicStageId;
        variant->difficulty = difficulty;
        musicStageVariants.push_back(variant);
        return *this;
    }
    // Removes the stage together with the variants that refer to it, so none is left pointing to a
    // missing stage. An unknown id changes nothing.
    void RemoveStage(std::int32_t id) {
        std::erase_if(musicStages, [id](const auto& s) { return s->Id() == id; });
        std::erase_if(musicStageVariants, [id](const auto& v) { return v->MstMusicStageId() == id; });
    }

    // Returns the list itself and not a copy, so records added or removed later are visible to a
    // repository that already holds this object.
    const std::vector<std::shared_ptr<const IMstCharacter>>& Characters() const override { return characters; }
    const std::vector<std::shared_ptr<const IMstCharacterVariant>>& CharacterVariants() const override {
        return characterVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterMessage>>& CharacterMessages() const override {
        return none<IMstCharacterMessage>();
    }
    const std::vector<std::shared_ptr<const IMstPlayingPreset>>& PlayingPresets() const override {
        return none<IMstPlayingPreset>();
    }
    const std::vector<std::shared_ptr<const IMstMusicStage>>& MusicStages() const override { return musicStages; }
    const std::vector<std::shared_ptr<const IMstMusicStageVariant>>& MusicStageVariants() const override {
        return musicStageVariants;
    }
    const std::vector<std::shared_ptr<const IMstCharacterStageMessage>>& CharacterStageMessages() const override {
        return none<IMstCharacterStageMessage>();
    }

    std::vector<std::shared_ptr<const IMstCharacter>> characters;
    std::vector<std::shared_ptr<const IMstCharacterVariant>> characterVariants;
    std::vector<std::shared_ptr<const IMstMusicStage>> musicStages;
    std::vector<std::shared_ptr<const IMstMusicStageVariant>> musicStageVariants;

private:
    // The getters return references, so an empty list needs an object that outlives the call; a
    // local vector would leave the reference dangling. There is one static list per record type.
    template <class T>
    static const std::vector<std::shared_ptr<const T>>& none() {
        static const std::vector<std::shared_ptr<const T>> empty;
        return empty;
    }
};

// A real save in a scratch directory, with every whole-file write counted.
struct SaveFixture {
    ScratchDirectory scratch;
    std::filesystem::path directory = scratch.Path() / "velmora";
    std::shared_ptr<CountingFile> file = std::make_shared<CountingFile>();
    // Comes last because NewStore reads directory and file, which must be initialised by then.
    std::shared_ptr<FileDataStore> store = NewStore();

    // Shares the counting file between stores, so writes made through a reopened store add to the
    // same count. It does not call Connect itself.
    std::shared_ptr<FileDataStore> NewStore() {
        return std::make_shared<FileDataStore>(directory, std::string(DefaultSaveFilePassCode), file);
    }

    // Reads storage.bin from disk without going through a store, using the pass code that NewStore
    // passes. It therefore shows what was written, not what a store holds in memory.
    std::string Plaintext() const {
        const auto bytes = SFStorage::AesEncrypter().Decrypt(
            SFStorage::ActualFile().ReadAllBytes((directory / "storage.bin").string()),
            std::string(DefaultSaveFilePassCode));
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace Velmora::Data::Testing
