/*
 * Three repositories keep users, characters and stages by value, and share one FakeSave that
 * counts how often the file would be written. Reads hand out copies, so a changed entity reaches
 * the store only through an update method. Most changing methods end in Changed, which counts a
 * write at once or leaves it to the surrounding transaction. Give the repositories the same
 * FakeSave, or a transaction opened through one won't gather the writes of the others.
 */
#pragma once

// An in-memory save for the progression use cases: repositories that build fresh entities on
// every get, like the real ones, and a transaction that counts the writes of the file.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Velmora.Domain/Entities/Character.h"
#include "Velmora.Domain/Entities/CharacterVariant.h"
#include "Velmora.Domain/Entities/IIdentifiable.h"
#include "Velmora.Domain/Entities/MusicStage.h"
#include "Velmora.Domain/Entities/MusicStageVariant.h"
#include "Velmora.Domain/Entities/User.h"
#include "Velmora.Domain/Repositories/ICharacterRepository.h"
#include "Velmora.Domain/Repositories/IMusicStageRepository.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "support/FakeMaster.h"

namespace Velmora::Testing {

// Writes outside a transaction save at once; a transaction saves once at its end.
struct FakeSave final : ITransaction {
    // Transactions may nest, and only the outermost counts. An outer Do with an inner one and
    // three changes goes to depth 2 and back to 0, and adds 1 to `writes`. A statement that
    // changes nothing still counts as one write.
    void Do(const std::function<void()>& statement) override {
        ++depth;
        try {
            statement();
        } catch (...) {
            // The depth is restored before the exception goes on; otherwise later changes would
            // seem to be inside a transaction and never be counted. No write is counted here, and
            // entries already changed in memory are not rolled back.
            --depth;
            throw;
        }
        if (--depth == 0) {
            ++writes;
        }
    }
    void Changed() {
        if (depth == 0) {
            ++writes;
        }
    }
    int depth = 0;
    int writes = 0;
};

struct FakeUserRepository final : IUserRepository {
    explicit FakeUserRepository(std::shared_ptr<FakeSave> save) : save(std::move(save)) {}
    ITransaction& GetTransaction() override { return *save; }
    bool IsExists() override { return stored.has_value(); }
    // The id is ignored, as there is one user at most. One has to be stored before this is called.
    // Each call makes a new copy the current user, while pointers from earlier calls keep their
    // old object.
    std::shared_ptr<User> FetchUser(std::int32_t) override {
        current = std::make_shared<User>(*stored);
        return current;
    }
    // Null until the first FetchUser; CreateUser alone does not set it.
    std::shared_ptr<User> GetCurrentUser() const override { return current; }
    void CreateUser(std::int32_t id, std::int32_t variant, const std::string& note) override {
        stored = User(id, UserTutorialStatus::Prologue, variant, false, note);
        save->Changed();
    }
    void UpdateUser(const User& user) override {
        stored = user;
        // Counts each call, also inside a transaction, where `writes` would rise only once for
        // several updates.
        ++updates;
        save->Changed();
    }

    std::shared_ptr<FakeSave> save;
    std::optional<User> stored;
    std::shared_ptr<User> current;
    int updates = 0;
};

// Ids are the list size plus one, so the first character gets 1 and the next 2. Experience is the
// only thing Update carries over to a stored character.
struct FakeCharacterRepository final : ICharacterRepository {
    FakeCharacterRepository(std::shared_ptr<FakeSave> save, std::shared_ptr<FakeMaster> master)
        : save(std::move(save)), master(std::move(master)) {}
    ITransaction& GetTransaction() override { return *save; }
    std::vector<std::shared_ptr<ICharacter>> GetCharacters() override {
        std::vector<std::shared_ptr<ICharacter>> list;
        for (const auto& c : characters) list.push_back(std::make_shared<Character>(c));
        return list;
    }
    std::vector<std::shared_ptr<ICharacterVariant>> GetCharacterVariants() override {
        std::vector<std::shared_ptr<ICharacterVariant>> list;
        for (const auto& v : variants) list.push_back(std::make_shared<CharacterVariant>(v));
        return list;
    }
    void CreateCharacter(std::int32_t mstCharacterId) override {
        characters.emplace_back(static_cast<int>(characters.size()) + 1, mstCharacterId, 0);
        save->Changed();
    }
    void CreateCharacterVariant(std::int32_t mstCharacterVariantId) override {
        // Looked up first because the new entry also needs the id of the character the variant
        // belongs to.
        const auto mst = FirstWithId(master->characterVariants, mstCharacterVariantId);
        for (const auto& v : variants) {
            // A variant can be owned once. The throw comes before anything is added, so the list
            // and the write count stay unchanged.
            if (v.MstCharacterVariantId() == mstCharacterVariantId) throw std::runtime_error("duplicated entry");
        }
        variants.emplace_back(static_cast<int>(variants.size()) + 1, mst->MstCharacterId(), mstCharacterVariantId);
        save->Changed();
    }
    void Update(const ICharacter& character) override {
        for (auto& c : characters) {
            // Matched by the entity's own id, not by its master id.
            if (c.Id() == character.Id()) {
                c.SetExp(character.Exp());
                save->Changed();
                return;
            }
        }
        throw std::runtime_error("Key Not Exists");
    }
    // Does not call Changed, so no write is counted for it. Ids start again from 1 afterwards.
    void DeleteAllCharacterVariant() override { variants.clear(); }

    std::shared_ptr<FakeSave> save;
    std::shared_ptr<FakeMaster> master;
    std::vector<Character> characters;
    std::vector<CharacterVariant> variants;
};

struct FakeMusicStageRepository final : IMusicStageRepository {
    FakeMusicStageRepository(std::shared_ptr<FakeSave> save, std::shared_ptr<FakeMaster> master)
        : save(std::move(save)), master(std::move(master)) {}
    ITransaction& GetTransaction() override { return *save; }
    std::vector<std::shared_ptr<IMusicStageVariant>> GetStageVariants() override {
        std::vector<std::shared_ptr<IMusicStageVariant>> list;
        for (const auto& v : variants) list.push_back(std::make_shared<MusicStageVariant>(v));
        return list;
    }
    std::vector<std::shared_ptr<IMusicStage>> GetStages() override {
        std::vector<std::shared_ptr<IMusicStage>> list;
        for (const auto& s : stages) list.push_back(std::make_shared<MusicStage>(s));
        return list;
    }
    // Adds the stage and an entry for each master variant that belongs to it. With two variants
    // already held and two to add, the new ids are 3 and 4. A stage without master variants is
    // added alone.
    std::shared_ptr<IMusicStage> CreateStageAndVariants(std::int32_t mstStageId) override {
        stages.emplace_back(static_cast<int>(stages.size()) + 1, mstStageId);
        for (const auto& mst : master->stageVariants) {
            if (mst->MstMusicStageId() == mstStageId) {
                MusicStageVariant v;
                v.SetId(static_cast<int>(variants.size()) + 1);
                v.SetMstMusicStageId(mstStageId);
                v.SetMstMusicStageVariantId(mst->Id());
                v.SetDifficulty(mst->Difficulty());
                variants.push_back(v);
            }
        }
        // Called once after the loop, so outside a transaction the stage and its variants together
        // count as one write.
        save->Changed();
        return std::make_shared<MusicStage>(stages.back());
    }
    void UpdateStageVariant(const IMusicStageVariant& variant) override {
        for (auto& v : variants) {
            if (v.Id() == variant.Id()) {
                // Only the play records are copied; ids and difficulty stay as they were created.
                v.SetBestRank(variant.BestRank());
                v.SetBestScore(variant.BestScore());
                v.SetMaxCombo(variant.MaxCombo());
                v.SetIsFullComboAchieved(variant.IsFullComboAchieved());
                v.SetAllFantastic(variant.AllFantastic());
                save->Changed();
                return;
            }
        }
        throw std::runtime_error("Key Not Exists");
    }
    // Returns the stored entry itself, not a copy, so a test can set up records without counting a
    // write. The reference may dangle once another stage is created, because the vector can move
    // its entries.
    MusicStageVariant& Variant(int mstVariantId) {
        for (auto& v : variants) {
            if (v.MstMusicStageVariantId() == mstVariantId) return v;
        }
        throw std::runtime_error("test: variant not owned");
    }

    std::shared_ptr<FakeSave> save;
    std::shared_ptr<FakeMaster> master;
    std::vector<MusicStage> stages;
    std::vector<MusicStageVariant> variants;
};

}  // namespace Velmora::Testing
